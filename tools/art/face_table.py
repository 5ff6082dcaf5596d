"""Which recipe draws which face, and the three face tables in the game's order.

These tables are the one source of the face lists: write_face_tables.py writes them
to common/face_tables.h, which the game compiles, and to content/faces.json, which
the tests and the art scripts read; a test checks both against this file.
"""

from functools import partial

import recipes_cluster as c
import recipes_cut as k
import recipes_whole as w

# The resource folders of the face pictures: styles 0 and 2 share one.
FOLDER_STYLES02 = 'CellsSprite/Fruit0/'
FOLDER_STYLE1 = 'CellsSprite/Fruit1/'

STYLE0 = ['fc_kiwi', 'fc_lemon', 'fc_papaya', 'fc_bellapple', 'fc_pear', 'fc_loquat', 'fc_lichi', 'fc_mango',
          'fc_strawberry', 'fc_peach', 'fc_banana1', 'fc_lemon_yellow', 'fc_carambola', 'fc_persimmon', 'fc_apple',
          'fc_orange', 'fc_grape', 'fc_dragon', 'fc_tomato', 'fc_cantaloupe', 'fc_barlett', 'fc_greenapple',
          'fc_passion', 'fc_watermelon', 'fc_pineapple', 'fc_guava', 'fc_muskmelon', 'fc_longan', 'fc_longan1',
          'fc_blueberries', 'fc_citrus']

STYLE2 = ['fc_apple1', 'fc_banana1', 'fc_barlett1', 'fc_bellapple', 'fc_blueberries', 'fc_cantaloupe',
          'fc_cantaloupe1', 'fc_carambola', 'fc_carambola1', 'fc_citrus1', 'fc_citrus2', 'fc_dragon', 'fc_dragon1',
          'fc_grape', 'fc_greenapple', 'fc_guava', 'fc_guava1', 'fc_kiwi1', 'fc_lemon', 'fc_lemon1', 'fc_lichi',
          'fc_loquat', 'fc_mango', 'fc_muskmelon', 'fc_orange', 'fc_orange1', 'fc_papaya', 'fc_passion',
          'fc_passion1', 'fc_peach', 'fc_persimmon', 'fc_strawberry1', 'fc_tomato', 'fc_watermelon1']

STYLE1 = ['fra_apple', 'fra_avocado', 'fra_banana', 'fra_blueberry', 'fra_cantaloupemelon', 'fra_cherry',
          'fra_coconut', 'fra_dragon_fruit', 'fra_durian', 'fra_grape', 'fra_green_apple', 'fra_jujube', 'fra_lemon',
          'fra_litchi', 'fra_mango', 'fra_mirablle', 'fra_mulberry', 'fra_orange', 'fra_oriental_melon',
          'fra_papaya', 'fra_passion_fruit', 'fra_peach', 'fra_pear', 'fra_pepino', 'fra_persimmon',
          'fra_pineapple', 'fra_plum', 'fra_pomegranate', 'fra_pomelo', 'fra_star_fruit', 'fra_strawberry',
          'fra_sugar_apple', 'fra_tomato', 'fra_watermelon', 'fra_waxapple', 'fra_yellow_cherry_tomato']

# Styles 0 and 2: glossy faces in "CellsSprite/Fruit0/".
GLOSSY = {
    'fc_apple': w.apple,
    'fc_apple1': k.apple_half,
    'fc_banana1': c.bananas,
    'fc_barlett': k.pear_half,
    'fc_barlett1': partial(w.pear, colour='#e8c83a', blush='#e0503a', tall=True, turn=18),
    'fc_bellapple': w.wax_apple,
    'fc_blueberries': c.blueberries,
    'fc_cantaloupe': w.melon_net,
    'fc_cantaloupe1': k.melon_crescent,
    'fc_carambola': w.carambola,
    'fc_carambola1': k.carambola_slice,
    'fc_citrus': w.mandarin,
    'fc_citrus1': partial(k.citrus_wheel, rind='#f06a2a', flesh='#f0504a', segments=10),
    'fc_citrus2': k.peeled_citrus,
    'fc_dragon': w.dragon,
    'fc_dragon1': k.dragon_half,
    'fc_grape': c.grapes,
    'fc_greenapple': w.bitten_apple,
    'fc_guava': w.guava,
    'fc_guava1': k.guava_half,
    'fc_kiwi': w.kiwi,
    'fc_kiwi1': k.kiwi_slice,
    'fc_lemon': w.lemon,
    'fc_lemon1': k.lemon_wedge,
    'fc_lemon_yellow': partial(k.citrus_wheel, rind='#f7d21e', flesh='#fbe36a', segments=8),
    'fc_lichi': w.lychee,
    'fc_longan': c.longans,
    'fc_longan1': k.longan_opened,
    'fc_loquat': c.loquats,
    'fc_mango': w.mango,
    'fc_muskmelon': w.melon_striped,
    'fc_orange': w.orange,
    'fc_orange1': k.orange_bowl,
    'fc_papaya': k.papaya_half,
    'fc_passion': w.passion,
    'fc_passion1': k.passion_half,
    'fc_peach': w.peach,
    'fc_pear': w.pear,
    'fc_persimmon': w.persimmon,
    'fc_pineapple': w.pineapple,
    'fc_strawberry': k.strawberry,
    'fc_strawberry1': k.strawberry_half,
    'fc_tomato': w.tomato,
    'fc_watermelon': w.watermelon,
    'fc_watermelon1': k.watermelon_slice,
}

# Style 1: flat faces on a badge in "CellsSprite/Fruit1/": (recipe, badge colour).
FLAT = {
    'fra_apple': (w.apple, '#fde2d8'),
    'fra_avocado': (k.avocado_half, '#e4f0c8'),
    'fra_banana': (partial(c.bananas, count=1), '#d8ecf8'),
    'fra_blueberry': (c.blueberries, '#e8e0f8'),
    'fra_cantaloupemelon': (k.melon_crescent, '#fde8c8'),
    'fra_cherry': (c.cherries, '#fde0e8'),
    'fra_coconut': (w.coconut_half, '#e0f2ec'),
    'fra_dragon_fruit': (w.dragon, '#f0f8d8'),
    'fra_durian': (w.durian, '#f4efd0'),
    'fra_grape': (c.grapes, '#e4f4d8'),
    'fra_green_apple': (w.bitten_apple, '#fdf2c8'),
    'fra_jujube': (w.jujube, '#f8e8d0'),
    'fra_lemon': (partial(w.lemon, colour='#f7d81e'), '#e0f0f8'),
    'fra_litchi': (w.lychee, '#f0f8e0'),
    'fra_mango': (w.mango, '#e8f8e8'),
    'fra_mirablle': (c.mirabelles, '#e8eefa'),
    'fra_mulberry': (c.mulberry, '#f4e4f4'),
    'fra_orange': (w.orange, '#e4f4fa'),
    'fra_oriental_melon': (partial(w.melon_striped, colour='#f7d020', stripe='#fffbe8', turn=60), '#e8f0d8'),
    'fra_papaya': (k.papaya_half, '#e0f4ec'),
    'fra_passion_fruit': (k.passion_half, '#f0e4f8'),
    'fra_peach': (w.peach, '#fff0e0'),
    'fra_pear': (w.pear, '#f4ecd8'),
    'fra_pepino': (w.pepino, '#e8f4e0'),
    'fra_persimmon': (w.persimmon, '#fbefd8'),
    'fra_pineapple': (w.pineapple, '#e8f0fa'),
    'fra_plum': (w.plum, '#f8ece0'),
    'fra_pomegranate': (w.pomegranate, '#fde8d8'),
    'fra_pomelo': (partial(k.citrus_wheel, rind='#c8d84a', flesh='#f8909a', pith='#fff8e8', segments=12),
                   '#f4f8e0'),
    'fra_star_fruit': (k.carambola_slice, '#e0ecfa'),
    'fra_strawberry': (k.strawberry, '#e8f8e0'),
    'fra_sugar_apple': (w.sugar_apple, '#f4f0e0'),
    'fra_tomato': (w.tomato, '#e8f4e8'),
    'fra_watermelon': (k.watermelon_slice, '#e8f8f0'),
    'fra_waxapple': (w.wax_apple, '#f8f0e8'),
    'fra_yellow_cherry_tomato': (c.cherry_tomatoes, '#e4eefa'),
}
