#!/usr/bin/env python3
"""Writes the scene files (content/scenes/*.json) and the end-of-level effect template.

The UI is laid out on a 1080 x 2340 reference canvas with anchors as fractions of the screen,
so that it fits every phone from 9:16 to 9:21 (and 3:4 tablets); the top 8 % of the menu is
left free for the banner advert, and the canvases move their texts and buttons out of a shown
banner's strip. The game lays the HUD out around the board and the menu rearranges itself on
landscape screens (game/play_script_hud_layout.cpp, menu/menu_layout.cpp).
Run from anywhere: python3 tools/scenes/make_scenes.py
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
sys.path.insert(0, str(ROOT / "tools" / "art"))
import make_help  # noqa: E402  (where the help picture leaves room for its words)

FRUITS = ["fc_apple", "fc_orange", "fc_grape", "fc_strawberry", "fc_watermelon", "fc_banana1",
          "fc_kiwi", "fc_peach", "fc_pear", "fc_mango"]
TITLE = "Orchard Pairs"
GOLD = [1.0, 0.86, 0.35, 1]
CREAM = [1.0, 0.97, 0.9, 1]
DARK = [0.28, 0.16, 0.08, 1]
BERRY = [0.62, 0.1, 0.08, 1]
DIM = [0.05, 0.03, 0.02, 0.55]


def obj(name, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(anchor=(0.5, 0.5), offset=(0, 0), size=(100, 100), pivot=None, stretch=False,
         clear_of_top=False):
    r = {"type": "UILayout"}
    if clear_of_top:
        r["clearOfTopStrip"] = True
    if stretch:
        r["stretch"] = True
        return r
    r.update({"anchor": list(anchor), "offset": list(offset), "size": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def image(sprite="", color=None, aspect=None):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    if aspect:
        i.update({"preserveAspect": True, "aspect": aspect})
    return i


def text(value="", size=48, color=CREAM, alignment=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color}
    if alignment:
        t["alignment"] = alignment
    return t


def words(text_id, size=48, color=CREAM, wrap=False, alignment=None, vertical=None):
    # The UI's own words come from the strings table (content/strings/*.json) by id; the text
    # shrinks to fit its box (and with `wrap` breaks into lines first).
    t = {"type": "Text", "textId": text_id, "fontSize": size, "color": color}
    if wrap:
        t["wrap"] = True
    if alignment:
        t["alignment"] = alignment
    if vertical:
        t["vertical"] = vertical
    return t


def colour(hex_rgb):
    return [round(int(hex_rgb[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


HELP_SCALE = 980 / make_help.UPRIGHT.W  # the page's reference pixels per picture pixel


def help_size(page):
    return (round(page.W * HELP_SCALE), round(page.H * HELP_SCALE))


def help_places(page):
    # The help picture's words in the boxes it leaves for them, scaled from its pixels to the
    # page's size: text id -> offset, size and text size.
    out = {}
    for text_id, (x, y, w, h), size, hex_rgb, align in page.words:
        offset = ((x + w / 2 - page.W / 2) * HELP_SCALE, (page.H / 2 - y - h / 2) * HELP_SCALE)
        out[text_id] = (tuple(round(v, 1) for v in offset), (round(w * HELP_SCALE, 1), round(h * HELP_SCALE, 1)),
                        round(size * HELP_SCALE, 1))
    return out


def wide_place(offset, size, font_size=None, sprite=None, aspect=None):
    # Where the menu puts an element of the help page on a landscape screen (menu_layout.cpp).
    p = {"type": "WidePlace", "offset": list(offset), "size": list(size)}
    if font_size:
        p["fontSize"] = font_size
    if sprite:
        p.update({"sprite": sprite, "aspect": aspect})
    return p


def help_words():
    # The upright picture's words, each with its place over the wide picture; paragraphs start
    # at their box's top.
    upright, wide = help_places(make_help.UPRIGHT), help_places(make_help.WIDE)
    out = []
    for text_id, (x, y, w, h), size, hex_rgb, align in make_help.UPRIGHT.words:
        offset, box, font_size = upright[text_id]
        paragraph = h > 60
        out.append(obj(text_id.replace(".", "_"), [
            rect((0.5, 0.5), offset, box),
            words(text_id, font_size, colour(hex_rgb), wrap=True, alignment=align,
                  vertical="top" if paragraph else None),
            wide_place(*wide[text_id])]))
    return out


def button(target, component, handler, arg=None):
    binding = {"target": target, "component": component, "handler": handler}
    if arg is not None:
        binding["arg"] = arg
    return {"type": "Button", "onClick": [binding]}


def label(text_id, size, offset=(0, 0), box=(600, 120), color=CREAM):
    return obj("Text", [rect((0.5, 0.5), offset, box), words(text_id, size, color)])


def caption_on_plate(caption, below=-125, width=230):
    # Light text on a dark rounded plate: it reads over the panel's wood and cream alike.
    return [obj("Plate", [rect((0.5, 0.5), (0, below), (width, 78)), image("Hud/caption_plate")]),
            label(caption, 54, (0, below), (width - 16, 78), CREAM)]


def canvas(name, children, sort_order=0, shrink=False, clear_top=""):
    # Game scenes shrink their heads-up display to fit (the game then lays it out around the
    # board); menus scale with the screen's mean size. `clear_top` says what moves down out of
    # a banner at the top of the screen while one shows.
    fit = {"shrink": True} if shrink else {"match": 0.5}
    clear = {"clearTopStrip": clear_top} if clear_top else {}
    return obj(name, children=[
        obj("Canvas", [{"type": "Canvas", "referenceWidth": 1080, "referenceHeight": 2340,
                        **fit, "sortOrder": sort_order, **clear}], children)])


def camera(position, fov, colour=(0.1, 0.12, 0.16, 1)):
    return obj("Main Camera", [{"type": "Camera", "fieldOfView": fov, "isMain": True,
                                "backgroundColor": list(colour)}], position=list(position))


def world_background(sprite, z, size):
    # Behind everything, no collider: only tiles are hit by taps. Mirrored copies on either
    # side carry the picture on seamlessly across landscape screens.
    def piece(name, x, flip):
        renderer = {"type": "SpriteRenderer", "sprite": sprite, "size": list(size),
                    "sortingOrder": -100}
        if flip:
            renderer["flipX"] = True
        return obj(name, [renderer], position=[x, 0, 0])
    # The copies overlap the middle a little, so that no seam shows between them.
    step = size[0] - 0.1
    return obj("Background", [], [piece("Middle", 0, False), piece("Left", -step, True),
                                  piece("Right", step, True)], position=[0, 0, z])


def spacing(units):
    # Letter spacing, each line moved back by half of what the spacing adds to it.
    return {"type": "TextSpacing", "_textSpacing": units, "centreLines": True}


def title_plate(anchor_y):
    return obj("Title", [rect((0.5, anchor_y), size=(900, 310)), image("Menu/title")], [
        obj("TitleText", [rect(size=(800, 200)), words("game.title", 90, DARK), spacing(5)])])


# --- start-up -------------------------------------------------------------------------------

def startup_scene():
    return {"objects": [
        camera([0, 0, -10], 60),
        obj("StartObject", [{"type": "StartScript"}]),
        canvas("SplashPanel", [
            obj("Background", [rect(size=(1080, 2340), stretch=True), image("Menu/bg")]),
            title_plate(0.6),
            obj("Subtitle", [rect((0.5, 0.45), size=(900, 100)), words("startup.subtitle", 56, DARK),
                             spacing(4)]),
        ]),
    ]}


# --- menu
# Every object the menu looks up is active in the file (lookups see active objects only);
# the menu hides what it does not show. -----------------------------------------------------------------------------------

MENU = "Scripts"


def menu_button(name, anchor_y, caption, handler, arg):
    return obj(name, [rect((0.5, anchor_y), size=(740, 180)), image("Menu/btn_plain"),
                      button(MENU, "MenuScript", handler, arg)],
               [label(caption, 72, box=(700, 140), color=DARK)])


def round_button(name, x, sprite, caption, handler, arg=None):
    return obj(name, [rect((0.5, 0.24), (x, 0), (210, 210)), image(sprite),
                      button(MENU, "MenuScript", handler, arg)],
               [obj("Caption", [rect((0.5, 0), (0, -45), (236, 70)), words(caption, 44, DARK)])])


def falling_fruit():
    fruit = []
    for i, name in enumerate(FRUITS):
        x = -3.2 + 0.71 * i
        start = 6.8 + (i * 37 % 10) * 1.1
        components = [{"type": "SpriteRenderer", "sprite": f"CellsSprite/Fruit0/{name}",
                       "size": [1.1, 1.1], "sortingOrder": 1},
                      {"type": "FreeMoveScript", "NewPosition": [x + 0.4, -8, 0]}]
        if i % 2:
            components.append({"type": "SelfRotate"})
        fruit.append(obj(f"Fruit{i}", components, position=[x, start, 0]))
    return obj("FallingFruit", children=fruit)


def continue_button():
    # Shown only while a level in progress is saved: its name and time on the second line.
    return obj("PbContinue", [rect((0.5, 0.71), size=(740, 160)), image("Menu/btn_plain"),
                              button(MENU, "MenuScript", "OnButtonContinue")],
               [label("menu.continue", 62, (0, 24), (700, 80), DARK),
                obj("Detail", [rect((0.5, 0.5), (0, -36), (700, 56)), text("", 38, DARK)])])


def daily_button():
    # Today's board: its best time today on a plate above it, or "new" before it is finished.
    daily = round_button("PbDaily", 120, "Menu/btn_daily", "menu.daily", "OnButtonDaily")
    daily["children"].append(obj("Detail", [rect((0.5, 1), (0, 8), (236, 66)),
                                            image("Hud/caption_plate"), text("", 40, CREAM)]))
    return daily


def menu_scene():
    main = obj("MainMenu", [rect(stretch=True)], [
        title_plate(0.82),
        continue_button(),
        menu_button("PbRelaxed", 0.62, "menu.relaxed", "OnButtonDiff", 0),
        menu_button("PbClassic", 0.51, "menu.classic", "OnButtonDiff", 1),
        menu_button("PbChallenge", 0.40, "menu.challenge", "OnButtonDiff", 10),
        round_button("PbSoundOn", -360, "Menu/btn_sound_on", "menu.sound", "OnButtonSound", False),
        round_button("PbSoundOff", -360, "Menu/btn_sound_off", "menu.sound", "OnButtonSound", True),
        # Only the button of the current style shows; pressing it moves to the next style.
        round_button("PbFruit0", -120, "Menu/btn_fruit0", "menu.fruit", "OnButtonFruitStyle", 1),
        round_button("PbFruit1", -120, "Menu/btn_fruit1", "menu.fruit", "OnButtonFruitStyle", 2),
        round_button("PbFruit2", -120, "Menu/btn_fruit2", "menu.fruit", "OnButtonFruitStyle", 0),
        daily_button(),
        round_button("PbHelp", 360, "Menu/btn_help", "menu.help", "OnButtonHelp"),
        # The language in use, by its own name; pressing it moves to the next language.
        obj("PbLanguage", [rect((0.5, 0.10), size=(520, 160)), image("Menu/btn_plain"),
                           button(MENU, "MenuScript", "OnButtonLanguage")],
            [label("language.self", 60, box=(460, 110), color=DARK)]),
    ])
    sub = obj("SubMenu", [rect(stretch=True)], [
        obj("SubTitle", [rect((0.5, 0.75), size=(900, 140)), words("menu.choose_level", 80, DARK),
                         spacing(4)]),
        menu_button("PbEasy", 0.62, "level.easy", "OnButtonLevel", 0),
        menu_button("PbMedium", 0.51, "level.medium", "OnButtonLevel", 1),
        menu_button("PbHard", 0.40, "level.hard", "OnButtonLevel", 2),
        menu_button("PbExpert", 0.29, "level.expert", "OnButtonLevel", 3),
        # Back to the main page (the Escape key does the same).
        obj("PbBack", [rect((0.5, 0.17), size=(480, 180)), image("Menu/btn_plain"),
                       button(MENU, "MenuScript", "OnButtonBack")],
            [label("menu.back", 60, box=(440, 120), color=DARK)]),
    ])
    # The help picture takes every tap while shown (an empty button), so none reaches the
    # main page below it; the menu closes it.
    up, wide = make_help.UPRIGHT, make_help.WIDE
    help_page = obj("HelpObject", [rect((0.5, 0.46), size=help_size(up)),
                                   image("Menu/" + up.name, aspect=up.W / up.H),
                                   {"type": "Button", "onClick": []},
                                   wide_place((0, 0), help_size(wide), sprite="Menu/" + wide.name,
                                              aspect=wide.W / wide.H)], help_words())
    return {"objects": [
        camera([0, 0, -10], 60),
        world_background("Menu/bg", 10, (24, 52)),
        falling_fruit(),
        obj(MENU, [{"type": "AudioSource"},
                   {"type": "MenuScript", "audio_Clicked": "Sounds/click"}]),
        canvas("MenuPanel", [main, sub, help_page], clear_top="all"),
    ]}


# --- game -----------------------------------------------------------------------------------

GAME = "GameController"


def hud_button(name, x, sprite, handler):
    # The count sits on a round badge on the button's corner.
    return obj(name, [rect((0.5, 0.5), (x, 10), (220, 220)), image(sprite),
                      button(GAME, "PlayScript", handler)],
               [obj("Text", [rect((1, 1), (-18, -18), (96, 96)), image("Hud/badge"),
                             text("", 54, CREAM)])])


def hud_icon(sprite, size):
    # Placed beside its text's first letter by the game (game/play_script_hud_labels.cpp).
    return obj("Icon", [rect(size=(size, size)), image(sprite)])


def final_button(name, x, sprite, handler, caption):
    return obj(name, [rect((0.5, 0.43), (x, 0), (250, 180)), image(sprite, aspect=1),
                      button(GAME, "PlayScript", handler)],
               caption_on_plate(caption))


def pause_button(name, x, sprite, handler, caption):
    return obj(name, [rect((0.5, 0.5), (x, 60), (220, 220)), image(sprite, aspect=1),
                      button(GAME, "PlayScript", handler)],
               caption_on_plate(caption, -150))


def pause_panel():
    # Takes every press while open (an empty button over the whole screen), so nothing of the
    # level below reacts; the game shows it on Escape or the home button.
    sound = [obj(name, [rect((0.5, 0.5), (0, -250), (200, 200)), image(sprite, aspect=1),
                        button(GAME, "PlayScript", "OnButtonPauseSound", arg)],
                 caption_on_plate("menu.sound", -135))
             for name, sprite, arg in (("PbSoundOn", "Menu/btn_sound_on", False),
                                       ("PbSoundOff", "Menu/btn_sound_off", True))]
    return canvas("PausePanel", [
        obj("Dim", [rect(stretch=True), image(color=DIM), {"type": "Button", "onClick": []}]),
        obj("Panel", [rect((0.5, 0.52), size=(900, 1000)), image("Hud/pause_panel")], [
            obj("Caption", [rect((0.5, 1), (0, -165), (800, 130)), words("pause.title", 84, DARK),
                            spacing(5)]),
            pause_button("PbResume", -280, "Hud/btn_resume", "OnButtonResume", "pause.resume"),
            pause_button("PbRestart", 0, "Hud/btn_restart", "OnButtonRestart", "pause.restart"),
            pause_button("PbMenu", 280, "Hud/btn_exit", "OnButtonPauseMenu", "final.menu"),
            *sound,
        ]),
    ], sort_order=20, shrink=True, clear_top="all")


def guide_panel():
    # Drawn over the board, but every press goes through to it: the first one ends the guide.
    return obj("GuidePanel", children=[
        obj("Canvas", [{"type": "Canvas", "referenceWidth": 1080, "referenceHeight": 2340,
                        "shrink": True, "sortOrder": 5, "passesPresses": True}], [
            obj("Caption", [rect(size=(1000, 240)), image(color=[0.16, 0.1, 0.05, 0.92]),
                            words("guide.caption", 50, CREAM, wrap=True)]),
            obj("Ring", [rect(size=(190, 190)), image("Hud/ring")]),
            obj("Hand", [rect(size=(200, 200)), image("Hud/hand")]),
        ])])


def game_scene():
    # The link line: a bright core over a dark outline a little wider (under every core), so
    # that it reads over the light board, the cream tiles and the margin.
    def line(name, colour, order):
        return obj(name, [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0]],
                           "startWidth": 0, "endWidth": 0, "color": colour, "sortingOrder": order}])
    lines = [line(f"DrawLine{i}", [1, 0.93, 0.3, 1], 10) for i in range(4)]
    lines += [line(f"DrawLine{i}Outline", [0.36, 0.16, 0.03, 1], 9) for i in range(4)]
    sounds = {f"audio_{k}": f"Sounds/{v}" for k, v in [
        ("Start", "start"), ("Paired", "pair"), ("Final", "final"), ("Hint", "hint"),
        ("Reshuffle", "reshuffle"), ("Clicked", "click"), ("No", "no")]}
    hud = canvas("MenuPanel", [
        # Both bars come first, so that no bar is drawn over a text: the game lays them out
        # around the board (beside it on landscape screens).
        obj("TopBar", [rect((0.5, 1), (0, 0), (1400, 300), pivot=(0.5, 1)), image("Hud/bar_top")]),
        obj("BottomObjects", [rect((0.5, 0), (0, 0), (1400, 280), pivot=(0.5, 0)),
                              image("Hud/bar_bottom")], [
            hud_button("PbHint", -220, "Hud/btn_hint", "OnButtonHint"),
            hud_button("PbReshuffle", 220, "Hud/btn_reshuffle", "OnButtonReshuffle"),
        ]),
        obj("PbExit", [rect((0, 1), (30, -45), (200, 200), pivot=(0, 1)), image("Hud/btn_exit"),
                       button(GAME, "PlayScript", "OnButtonExit")]),
        obj("LevelText", [rect((0.5, 1), (0, -85), (520, 100)), text("", 66, CREAM)]),
        obj("TileText", [rect((0.5, 1), (0, -185), (520, 80)), text("", 50, GOLD)],
            [hud_icon("Hud/icon_tile", 56)]),
        # "No pairs — shuffling" on a dark plate while the board reshuffles by itself.
        obj("NoticeText", [rect((0.5, 1), (0, -246), (640, 80), pivot=(0.5, 1)),
                           image(color=[0.16, 0.1, 0.05, 0.8]), words("hud.no_pairs", 44, CREAM)]),
        obj("TimeText", [rect((1, 1), (-40, -55), (280, 90), pivot=(1, 1)),
                         text("", 62, CREAM, "right")]),
        obj("BestText", [rect((1, 1), (-40, -150), (280, 70), pivot=(1, 1)),
                         text("", 46, GOLD, "right")], [hud_icon("Hud/icon_crown", 52)]),
    ], shrink=True, clear_top="upper")
    final = canvas("FinalPanel", [
        # Dims the board and the HUD behind the panel.
        obj("Dim", [rect(stretch=True), image(color=DIM)]),
        obj("Glow", [rect((0.5, 0.55), size=(1300, 1300)), image("Hud/glow"), {"type": "SelfRotate"}]),
        # Its ornaments show whole under the banner that comes with it.
        obj("Panel", [rect((0.5, 0.55), size=(900, 980), clear_of_top=True), image("Hud/final_panel")], [
            obj("Caption", [rect((0.5, 1), (0, -150), (800, 130)), words("final.well_done", 84, DARK),
                            spacing(5)])]),
        obj("FinalTimeText", [rect((0.5, 0.56), size=(700, 170)), text("", 130, DARK)]),
        # The best time of the level under the finishing time, and "New best!" above it when
        # this run stored it (the game shows them).
        obj("FinalBestText", [rect((0.5, 0.505), size=(700, 90)), text("", 60, DARK)]),
        obj("NewBestText", [rect((0.5, 0.633), size=(600, 100)), words("final.new_best", 72, BERRY)]),
        final_button("PbPlay", -280, "Hud/btn_play", "OnButtonPlay", "final.again"),
        final_button("PbNext", 0, "Hud/btn_next", "OnButtonNext", "final.next"),
        # A deal code's board offers its link in the place of Next (the game shows one).
        final_button("PbShare", 0, "Hud/btn_share", "OnButtonShare", "final.share"),
        final_button("PbMenu", 280, "Hud/btn_exit", "OnButtonExit", "final.menu"),
    ], sort_order=10, shrink=True, clear_top="all")
    return {"objects": [
        # Its pose before the fit sets the pan limits of difficulty 10.
        camera([0, 0, -10], 90),
        world_background("Game/bg", 5, (40, 48)),
        obj("Scripts", [{"type": "MakeCube"}, {"type": "DrawLineProc"}]),
        obj("MastObject", position=[0, 0, 0]),
        *lines,
        obj(GAME, [{"type": "AudioSource"},
                   {"type": "PlayScript", "_camPlayer": "Main Camera", **sounds},
                   {"type": "FirstPlayGuide"}]),
        hud,
        guide_panel(),
        final,
        pause_panel(),
    ]}


# --- end-of-level effect --------------------------------------------------------------------

def fruit_burst():
    sprites = [f"CellsSprite/Fruit0/{name}" for name in FRUITS] + ["Particles/spark"] * 4
    return {"object": obj("MyFruits", [
        {"type": "ParticleSystem", "sprites": sprites, "duration": 4.5, "rate": 10, "burst": 36,
         "lifetime": 3.2, "speedMin": 3.5, "speedMax": 6.5, "spread": 65, "gravity": -6.5,
         "sizeMin": 0.28, "sizeMax": 0.5, "spin": 220},
    ], [
        obj("Flash", [{"type": "SpriteRenderer", "sprite": "Particles/spark", "size": [5, 5],
                       "sortingOrder": 15},
                      {"type": "ObjFadeoutScript", "Speed": 0.06, "LifeTime": 0.6,
                       "DelayTime": 0.1}]),
    ])}


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def main():
    write(CONTENT / "scenes" / "Startup.json", startup_scene())
    write(CONTENT / "scenes" / "Menu.json", menu_scene())
    write(CONTENT / "scenes" / "MainGame.json", game_scene())
    write(CONTENT / "scenes" / "MainGame1.json", game_scene())
    write(CONTENT / "resources" / "MyParticles" / "MyFruits.json", fruit_burst())


if __name__ == "__main__":
    main()
