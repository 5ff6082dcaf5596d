// The game in the browser: built instead of main.cpp for the web. The page has read
// the store before main() runs; the browser drives the frames, and none run while the page is
// hidden. The page's address may carry runner options: "?lang=English&seed=7", and a board to
// play at once: "#board=C2-0KQ9XM4&t=83.4".
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/session.h"
#include "app/web_query.h"
#include "common/board_link.h"
#include "platform/web/page_events.h"

namespace {

// "?a=1&b" -> {"--a", "1", "--b"}.
std::vector<std::string> OptionsFromAddress() {
    std::string query = emscripten_run_script_string("location.search.replace(/^\\?/, '')");
    std::vector<std::string> args;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        size_t eq = item.find('=');
        if (!item.empty()) args.push_back("--" + item.substr(0, eq));
        if (eq != std::string::npos) args.push_back(item.substr(eq + 1));
        start = end + 1;
    }
    return args;
}

// A board link in the page's address ("#board=...") is taken once: the address then loses it,
// so that a reload opens the menu. A link that is not one is named and the menu shows.
void TakeBoardLink(runner::RunnerOptions& options) {
    const std::string fragment = emscripten_run_script_string("location.hash");
    if (fragment.find("board=") == std::string::npos) return;
    emscripten_run_script(
        "history.replaceState(history.state, \"\", location.pathname + location.search)");
    const common::BoardLinkRead read = common::ParseBoardLink(fragment);
    if (!read.fault.empty()) std::fprintf(stderr, "orchard-pairs: %s\n", read.fault.c_str());
    if (!read.code) return;
    options.board = read.code;
    options.boardBeat = read.seconds;
    options.difficulty = read.code->difficulty;
    options.level = read.code->level;
}

// The page's webStartFailed (shell.html) shows REASON instead of the loading screen.
EM_JS(void, TellPageStartFailed, (const char* reason), {
    if (window.webStartFailed) window.webStartFailed(UTF8ToString(reason));
});

void RunFrame(void* arg) {
    auto* session = static_cast<runner::Session*>(arg);
    if (eng::web::PageHidden()) return;
    if (session->Step()) return;
    emscripten_cancel_main_loop();
    runner::SetQuerySession(nullptr);
    eng::web::LeavePage();
}

}  // namespace

int main() {
    runner::RunnerOptions options;
    if (auto err = runner::ParseOptions(OptionsFromAddress(), options)) {
        std::fprintf(stderr, "orchard-pairs: the page address: %s\n", err->c_str());
        options = runner::RunnerOptions{};
    }
    TakeBoardLink(options);
    // The browser is always a window: the headless runner has no place here.
    options.headless = false;
    static runner::Session session(options);
    if (auto err = session.Start()) {
        std::fprintf(stderr, "orchard-pairs: %s\n", err->c_str());
        // The page shows it: the game never draws a frame, and the loading screen must not stay.
        TellPageStartFailed(err->c_str());
        return 1;
    }
    runner::SetQuerySession(&session);
    emscripten_set_main_loop_arg(RunFrame, &session, 0, 1);
    return 0;
}
