/*
 * Turns a day number into that day's deal, passed on to ChooseDeal with no claimed time, and into
 * a display name built from the strings table.
 */
#include "menu/daily_board.h"

#include <sstream>
#include <vector>

#include "common/calendar.h"
#include "common/deal_code.h"
#include "menu/chosen_deal.h"

namespace menu {
namespace {
constexpr eng::TextId kName{"hud.daily"};       // "Daily {0}": {0} the date
constexpr eng::TextId kDate{"daily.date"};      // "{0} {1}": the day of the month, the month
constexpr eng::TextId kMonths{"daily.months"};  // the twelve months' short names, by spaces
}  // namespace

void ChooseDailyBoard(int day) {
    ChooseDeal(common::DailyDeal(day), 0, day);
}

std::string DailyBoardName(const eng::Strings& words, int day) {
    const common::Date date = common::DateOfDay(day);
    std::vector<std::string> months;
    std::istringstream names(words.Text(kMonths));
    for (std::string m; names >> m;) months.push_back(m);
    // Names are used only when the table yields exactly twelve words; otherwise the month's number
    // stands in. Months count from 1, so January reads months[0].
    const std::string month = months.size() == 12 ? months[static_cast<std::size_t>(date.month - 1)]
                                                  : std::to_string(date.month);
    return eng::FillPlaces(words.Text(kName),
                           {eng::FillPlaces(words.Text(kDate), {std::to_string(date.day), month})});
}

}  // namespace menu
