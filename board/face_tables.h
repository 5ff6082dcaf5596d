#pragma once
// Face picture names of the three fruit styles, in table order.
#include <array>
#include <string_view>

namespace faces {

inline constexpr std::array<std::string_view, 31> kStyle0 = {
    "fc_kiwi",    "fc_lemon",        "fc_papaya",    "fc_bellapple",  "fc_pear",
    "fc_loquat",  "fc_lichi",        "fc_mango",     "fc_strawberry", "fc_peach",
    "fc_banana1", "fc_lemon_yellow", "fc_carambola", "fc_persimmon",  "fc_apple",
    "fc_orange",  "fc_grape",        "fc_dragon",    "fc_tomato",     "fc_cantaloupe",
    "fc_barlett", "fc_greenapple",   "fc_passion",   "fc_watermelon", "fc_pineapple",
    "fc_guava",   "fc_muskmelon",    "fc_longan",    "fc_longan1",    "fc_blueberries",
    "fc_citrus"};

inline constexpr std::array<std::string_view, 34> kStyle2 = {
    "fc_apple1",     "fc_banana1",     "fc_barlett1",  "fc_bellapple",  "fc_blueberries",
    "fc_cantaloupe", "fc_cantaloupe1", "fc_carambola", "fc_carambola1", "fc_citrus1",
    "fc_citrus2",    "fc_dragon",      "fc_dragon1",   "fc_grape",      "fc_greenapple",
    "fc_guava",      "fc_guava1",      "fc_kiwi1",     "fc_lemon",      "fc_lemon1",
    "fc_lichi",      "fc_loquat",      "fc_mango",     "fc_muskmelon",  "fc_orange",
    "fc_orange1",    "fc_papaya",      "fc_passion",   "fc_passion1",   "fc_peach",
    "fc_persimmon",  "fc_strawberry1", "fc_tomato",    "fc_watermelon1"};

inline constexpr std::array<std::string_view, 36> kStyle1 = {
    "fra_apple",           "fra_avocado",    "fra_banana",         "fra_blueberry",
    "fra_cantaloupemelon", "fra_cherry",     "fra_coconut",        "fra_dragon_fruit",
    "fra_durian",          "fra_grape",      "fra_green_apple",    "fra_jujube",
    "fra_lemon",           "fra_litchi",     "fra_mango",          "fra_mirablle",
    "fra_mulberry",        "fra_orange",     "fra_oriental_melon", "fra_papaya",
    "fra_passion_fruit",   "fra_peach",      "fra_pear",           "fra_pepino",
    "fra_persimmon",       "fra_pineapple",  "fra_plum",           "fra_pomegranate",
    "fra_pomelo",          "fra_star_fruit", "fra_strawberry",     "fra_sugar_apple",
    "fra_tomato",          "fra_watermelon", "fra_waxapple",       "fra_yellow_cherry_tomato"};

inline constexpr std::string_view kFolderStyles02 = "CellsSprite/Fruit0/";
inline constexpr std::string_view kFolderStyle1 = "CellsSprite/Fruit1/";

}  // namespace faces
