#!/usr/bin/env python3
"""Draws the village's SVGs into assets/svg/village/: the tall village scene, the three buildings,
their trail, upgrade looks and marks, and every decoration of the catalogue (one picture each,
benches mirrored too). Run it after changing it; the SVGs are committed."""
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "svg", "village")
INK = "#4a2c1d"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def grad(gid, light, base, dark):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0.6" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000" opacity="0.16"/>'


def gloss(cx, cy, r):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.6:.1f}" fill="#fff" opacity="0.55"/>'


STROKE = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'

# --- Decorations -------------------------------------------------------------------------------


def tree(name, leaf, shape):
    d = grad("g", *leaf) + grad("t", "#b07a4a", "#8a5a32", "#5e3a1e")
    body = shadow(110, 240, 70, 14)
    body += f'<rect x="96" y="160" width="28" height="80" rx="8" fill="url(#t)" {STROKE}/>'
    if shape == "round":
        body += f'<circle cx="110" cy="105" r="82" fill="url(#g)" {STROKE}/>' + gloss(80, 70, 22)
    elif shape == "pine":
        body += (f'<path d="M110 10 L190 120 L150 120 L200 190 L20 190 L70 120 L30 120 Z" '
                 f'fill="url(#g)" {STROKE}/>') + gloss(95, 70, 14)
    elif shape == "blossom":
        body += f'<circle cx="110" cy="105" r="82" fill="url(#g)" {STROKE}/>'
        rnd = random.Random(name)
        for _ in range(14):
            a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(10, 62)
            body += (f'<circle cx="{110 + r * math.cos(a):.0f}" cy="{105 + r * math.sin(a):.0f}" '
                     f'r="9" fill="#ffd1e0" stroke="{INK}" stroke-width="3"/>')
        body += gloss(80, 70, 20)
    else:  # candy: a striped lollipop tree
        body += f'<circle cx="110" cy="105" r="82" fill="url(#g)" {STROKE}/>'
        for r in (60, 38, 16):
            body += (f'<circle cx="110" cy="105" r="{r}" fill="none" stroke="#fff" '
                     f'stroke-width="9" opacity="0.8"/>')
        body += gloss(80, 70, 18)
    write(name, svg(220, 260, body, d))


def bush(name, leaf, berries):
    d = grad("g", *leaf)
    body = shadow(80, 112, 70, 10)
    body += (f'<path d="M14 105 Q6 60 40 52 Q48 18 84 24 Q118 14 130 48 Q158 58 148 105 Z" '
             f'fill="url(#g)" {STROKE}/>') + gloss(58, 48, 16)
    rnd = random.Random(name)
    for _ in range(7 if berries else 0):
        body += (f'<circle cx="{rnd.uniform(32, 130):.0f}" cy="{rnd.uniform(50, 92):.0f}" r="7" '
                 f'fill="{berries}" stroke="{INK}" stroke-width="3"/>')
    write(name, svg(160, 120, body, d))


def light(name, glass, post, kind):
    d = grad("p", *post) + grad("l", "#fff8d0", glass, "#e0a030")
    body = shadow(40, 194, 30, 6)
    body += f'<rect x="32" y="70" width="16" height="122" rx="5" fill="url(#p)" {STROKE}/>'
    if kind == "lantern":
        body += f'<path d="M16 28 L64 28 L56 76 L24 76 Z" fill="url(#l)" {STROKE}/>'
        body += f'<path d="M10 28 L40 6 L70 28 Z" fill="url(#p)" {STROKE}/>'
    elif kind == "globe":
        body += f'<circle cx="40" cy="44" r="32" fill="url(#l)" {STROKE}/>'
    else:  # candy cane lamp
        body += f'<path d="M40 70 Q40 14 64 20" fill="none" stroke="url(#p)" stroke-width="14"/>'
        body += f'<circle cx="64" cy="36" r="14" fill="url(#l)" {STROKE}/>'
    body += gloss(30, 36, 8)
    write(name, svg(80, 200, body, d))


def bench(name, wood, legs, back):
    d = grad("w", *wood) + grad("k", *legs)
    body = shadow(100, 114, 86, 8)
    for x in (30, 160):
        body += f'<rect x="{x}" y="70" width="14" height="44" rx="4" fill="url(#k)" {STROKE}/>'
    body += f'<rect x="14" y="62" width="172" height="18" rx="6" fill="url(#w)" {STROKE}/>'
    if back == "slats":
        for y in (14, 36):
            body += f'<rect x="24" y="{y}" width="130" height="14" rx="5" fill="url(#w)" {STROKE}/>'
        body += f'<rect x="150" y="10" width="14" height="60" rx="4" fill="url(#k)" {STROKE}/>'
    elif back == "arch":
        body += f'<path d="M20 62 Q40 6 150 16 L150 62 Z" fill="url(#w)" {STROKE}/>'
    else:  # swing seat with ropes
        body += f'<path d="M30 0 L30 62 M170 0 L170 62" stroke="{INK}" stroke-width="5"/>'
        body += f'<rect x="14" y="40" width="40" height="22" rx="6" fill="url(#w)" {STROKE}/>'
    body += gloss(50, 66, 10)
    inner = f'<g>{body}</g>'
    write(name, svg(200, 120, inner, d))
    write(name + "_flipped",
          svg(200, 120, f'<g transform="translate(200 0) scale(-1 1)">{body}</g>', d))


def fountain(name, stone, water, tiers):
    d = grad("s", *stone) + grad("w", "#e6fbff", water, "#3a8ac0")
    body = shadow(110, 190, 96, 12)
    body += f'<ellipse cx="110" cy="160" rx="96" ry="30" fill="url(#s)" {STROKE}/>'
    body += f'<ellipse cx="110" cy="154" rx="78" ry="18" fill="url(#w)" stroke="{INK}" stroke-width="3"/>'
    if tiers >= 2:
        body += f'<rect x="98" y="70" width="24" height="84" fill="url(#s)" {STROKE}/>'
        body += f'<ellipse cx="110" cy="80" rx="54" ry="16" fill="url(#s)" {STROKE}/>'
    if tiers >= 3:
        body += f'<path d="M110 20 Q80 40 90 66 M110 20 Q140 40 130 66" fill="none" stroke="{water}" stroke-width="7"/>'
        body += f'<circle cx="110" cy="24" r="14" fill="url(#s)" {STROKE}/>'
    else:
        body += f'<path d="M110 70 Q80 20 60 140 M110 70 Q140 20 160 140" fill="none" stroke="{water}" stroke-width="7"/>'
    body += gloss(70, 150, 14)
    write(name, svg(220, 200, body, d))


def tile(name, a, b, pattern):
    d = grad("a", *a)
    body = f'<rect x="4" y="4" width="152" height="92" rx="16" fill="url(#a)" {STROKE}/>'
    if pattern == "cobble":
        for x, y, r in ((40, 34, 18), (90, 30, 20), (128, 52, 16), (58, 70, 17), (104, 72, 14)):
            body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}" stroke="{INK}" stroke-width="3"/>'
    elif pattern == "brick":
        for row in range(3):
            for col in range(4):
                x = 10 + col * 36 + (18 if row % 2 else 0)
                if x + 32 < 152:
                    body += (f'<rect x="{x}" y="{12 + row * 26}" width="32" height="20" rx="4" '
                             f'fill="{b}" stroke="{INK}" stroke-width="3"/>')
    else:  # mosaic
        colours = ["#f28aa0", "#ffd36b", "#8fd48a", "#7ec4f0", b]
        for i in range(6):
            for j in range(3):
                body += (f'<rect x="{14 + i * 22}" y="{14 + j * 24}" width="18" height="20" rx="4" '
                         f'fill="{colours[(i + j) % 5]}" stroke="{INK}" stroke-width="2"/>')
    body += gloss(36, 20, 12)
    write(name, svg(160, 100, body, d))


def barn(name, wall, roof, extra):
    d = grad("w", *wall) + grad("r", *roof)
    body = shadow(150, 254, 130, 12)
    body += f'<rect x="36" y="110" width="228" height="140" rx="8" fill="url(#w)" {STROKE}/>'
    body += f'<path d="M20 120 L150 30 L280 120 Z" fill="url(#r)" {STROKE}/>'
    body += f'<rect x="116" y="160" width="68" height="90" rx="6" fill="#fff4e0" {STROKE}/>'
    body += f'<path d="M116 160 L184 250 M184 160 L116 250" stroke="{INK}" stroke-width="4"/>'
    if extra == "hay":
        body += f'<rect x="46" y="200" width="56" height="46" rx="10" fill="#f2cf62" {STROKE}/>'
    elif extra == "mill":
        body += f'<g transform="translate(150 70)">'
        for k in range(4):
            body += (f'<rect x="-8" y="-64" width="16" height="60" fill="#fff4e0" {STROKE} '
                     f'transform="rotate({k * 90 + 20})"/>')
        body += f'<circle r="12" fill="url(#r)" {STROKE}/></g>'
    body += gloss(80, 130, 16)
    write(name, svg(300, 270, body, d))


def house(name, wall, roof, floors):
    d = grad("w", *wall) + grad("r", *roof)
    top = 250 - floors * 80
    body = shadow(150, 274, 120, 12)
    body += f'<rect x="50" y="{top}" width="200" height="{270 - top}" rx="10" fill="url(#w)" {STROKE}/>'
    body += f'<path d="M30 {top + 10} L150 {top - 80} L270 {top + 10} Z" fill="url(#r)" {STROKE}/>'
    for f in range(floors):
        y = top + 24 + f * 80
        for x in (76, 184):
            body += f'<rect x="{x}" y="{y}" width="40" height="40" rx="6" fill="#bfe6ff" {STROKE}/>'
    body += f'<rect x="128" y="210" width="44" height="60" rx="8" fill="#8a5a32" {STROKE}/>'
    body += gloss(90, top + 20, 16)
    write(name, svg(300, 290, body, d))


GREENS = [("#b8ec8a", "#6cc04a", "#3f8a2c"), ("#9ee0a0", "#3fa860", "#24703c"),
          ("#ffc6d8", "#f08aaa", "#c05a7a"), ("#ffe08a", "#f0a040", "#c06a20")]
WOOD = ("#e8b47a", "#c08050", "#8a5a32")
IRON = ("#9aa4b0", "#5a6470", "#343a44")
STONE = ("#f0ece4", "#c8c0b0", "#8e8676")

DECORATIONS = {
    "deco_oak_tree": lambda n: tree(n, GREENS[0], "round"),
    "deco_pine_tree": lambda n: tree(n, GREENS[1], "pine"),
    "deco_cherry_tree": lambda n: tree(n, GREENS[2], "blossom"),
    "deco_lolly_tree": lambda n: tree(n, GREENS[3], "candy"),
    "deco_round_bush": lambda n: bush(n, GREENS[0], None),
    "deco_berry_bush": lambda n: bush(n, GREENS[1], "#e04a5a"),
    "deco_rose_bush": lambda n: bush(n, GREENS[1], "#ffd1e0"),
    "deco_lantern_post": lambda n: light(n, "#ffd36b", IRON, "lantern"),
    "deco_globe_lamp": lambda n: light(n, "#fff0a0", WOOD, "globe"),
    "deco_candy_lamp": lambda n: light(n, "#ffb0c8", ("#ffd1e0", "#e05a7a", "#a03050"), "cane"),
    "deco_wood_bench": lambda n: bench(n, WOOD, IRON, "slats"),
    "deco_garden_bench": lambda n: bench(n, ("#ffffff", "#dfe6ee", "#a8b4c0"), WOOD, "arch"),
    "deco_swing_bench": lambda n: bench(n, ("#ffd1e0", "#f08aaa", "#c05a7a"), WOOD, "swing"),
    "deco_stone_fountain": lambda n: fountain(n, STONE, "#7ec4f0", 1),
    "deco_tiered_fountain": lambda n: fountain(n, STONE, "#7ec4f0", 2),
    "deco_swan_fountain": lambda n: fountain(n, ("#fff8f0", "#f0e0d0", "#c0a890"), "#a0e0f8", 3),
    "deco_cobble_tile": lambda n: tile(n, STONE, "#dcd4c4", "cobble"),
    "deco_brick_tile": lambda n: tile(n, ("#f8c8a0", "#e09060", "#a85a30"), "#f0a878", "brick"),
    "deco_mosaic_tile": lambda n: tile(n, ("#fff8f0", "#f0e8dc", "#c8bca8"), "#c8a0f0", "mosaic"),
    "deco_red_barn": lambda n: barn(n, ("#ff9a8a", "#e0504a", "#a02a2a"), WOOD, None),
    "deco_hay_barn": lambda n: barn(n, ("#ffe0a0", "#e8b050", "#b07a2a"), ("#e08a6a", "#b05a3a", "#7a3a20"), "hay"),
    "deco_mill_barn": lambda n: barn(n, ("#f8f0e0", "#e0d0b0", "#a89878"), ("#9ac0e8", "#5a88c0", "#34588a"), "mill"),
    "deco_cottage_house": lambda n: house(n, ("#fff4e0", "#f0dcb8", "#c0a478"), ("#ff9a8a", "#e0504a", "#a02a2a"), 1),
    "deco_baker_house": lambda n: house(n, ("#ffe8f0", "#f8c8d8", "#c890a8"), ("#b8ec8a", "#6cc04a", "#3f8a2c"), 2),
    "deco_tower_house": lambda n: house(n, ("#e8f4ff", "#c0dcf0", "#8aa8c8"), ("#c8a0f0", "#9a60d0", "#6a3aa0"), 2),
    "deco_gingerbread_house": lambda n: house(n, ("#e8b47a", "#c08050", "#8a5a32"), ("#ffffff", "#f0e8e8", "#c8b8b8"), 1),
}

# --- Buildings, marks and the scene -----------------------------------------------------------


def building(name, wall, roof, sign):
    d = grad("w", *wall) + grad("r", *roof)
    body = shadow(210, 340, 170, 16)
    body += f'<rect x="60" y="140" width="300" height="196" rx="12" fill="url(#w)" {STROKE}/>'
    body += f'<path d="M30 150 L210 30 L390 150 Z" fill="url(#r)" {STROKE}/>'
    for x in (60, 110, 160, 210, 260, 310):
        body += (f'<path d="M{x} 150 q25 34 50 0" fill="{"#fff" if x % 100 == 60 else roof[1]}" '
                 f'stroke="{INK}" stroke-width="4"/>')
    body += f'<rect x="175" y="236" width="70" height="100" rx="10" fill="#8a5a32" {STROKE}/>'
    for x in (92, 278):
        body += f'<rect x="{x}" y="220" width="50" height="50" rx="8" fill="#bfe6ff" {STROKE}/>'
    body += sign
    body += gloss(120, 170, 22)
    write(name, svg(420, 360, body, d))


def marks():
    write("village_trail", svg(360, 200, "".join(
        f'<ellipse cx="{40 + i * 70}" cy="{100 + (30 if i % 2 else -30)}" rx="30" ry="18" '
        f'fill="#e8dcc4" stroke="{INK}" stroke-width="4"/>' for i in range(5))))
    write("village_place_marker", svg(120, 80,
          f'<ellipse cx="60" cy="40" rx="54" ry="32" fill="#fff" opacity="0.45" stroke="{INK}" '
          f'stroke-width="4" stroke-dasharray="12 8"/>'
          f'<path d="M60 22 V58 M42 40 H78" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'))
    write("village_noti", svg(72, 72,
          f'<circle cx="36" cy="36" r="31" fill="url(#n)" {STROKE}/>'
          f'<rect x="31" y="14" width="10" height="30" rx="5" fill="#fff"/>'
          f'<circle cx="36" cy="54" r="6" fill="#fff"/>', grad("n", "#ff9a8a", "#e0403a", "#a02020")))
    write("village_upgrade_badge", svg(88, 88,
          f'<circle cx="44" cy="44" r="39" fill="url(#u)" {STROKE}/>'
          f'<path d="M44 18 L66 44 L53 44 L53 68 L35 68 L35 44 L22 44 Z" fill="#fff" '
          f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
          grad("u", "#b8ec8a", "#4ab04a", "#2a7a2a")))
    # What each upgrade adds to a building: bunting, flower boxes, a golden crown sign.
    bunting = f'<path d="M40 150 Q210 200 380 150" fill="none" stroke="{INK}" stroke-width="4"/>'
    for i in range(9):
        x = 60 + i * 38
        y = 150 + 40 * math.sin(math.pi * (x - 40) / 340) * 0.9
        c = ["#e0504a", "#ffd36b", "#6cc04a", "#5a88c0"][i % 4]
        bunting += f'<path d="M{x - 14} {y:.0f} L{x + 14} {y:.0f} L{x} {y + 30:.0f} Z" fill="{c}" stroke="{INK}" stroke-width="3"/>'
    write("village_upgrade_bunting", svg(420, 360, bunting))
    flowers = ""
    for x in (84, 270):
        flowers += f'<rect x="{x}" y="272" width="66" height="22" rx="6" fill="#c08050" {STROKE}/>'
        for k in range(4):
            flowers += (f'<circle cx="{x + 10 + k * 15}" cy="266" r="9" '
                        f'fill="{["#f08aaa", "#ffd36b", "#f28aa0", "#c8a0f0"][k]}" stroke="{INK}" stroke-width="3"/>')
    write("village_upgrade_flowers", svg(420, 360, flowers))
    crown = (f'<path d="M170 60 L182 24 L198 46 L210 14 L222 46 L238 24 L250 60 Z" '
             f'fill="url(#c)" {STROKE}/>')
    write("village_upgrade_crown", svg(420, 360, crown, grad("c", "#fff0a0", "#ffc83a", "#c08a10")))


def scene():
    w, h = 1280, 3840
    d = (f'<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8e07a"/>'
         f'<stop offset="1" stop-color="#6cc04a"/></linearGradient>')
    body = f'<rect width="{w}" height="{h}" fill="url(#grass)"/>'
    rnd = random.Random(7)
    for _ in range(160):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        body += f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(20, 60):.0f}" ry="{rnd.uniform(8, 20):.0f}" fill="#5aa83a" opacity="0.25"/>'
    # The winding road from the bottom to the top, and a pond.
    path = "M640 3840 C 300 3500, 980 3200, 640 2880 S 300 2200, 640 1920 S 980 1200, 640 960 S 300 300, 640 0"
    body += f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="150"/>'
    body += f'<path d="{path}" fill="none" stroke="#f0dcb0" stroke-width="140"/>'
    body += f'<path d="{path}" fill="none" stroke="#e0c890" stroke-width="8" stroke-dasharray="30 40"/>'
    body += f'<ellipse cx="1040" cy="2480" rx="180" ry="110" fill="#7ec4f0" {STROKE}/>'
    body += f'<ellipse cx="1000" cy="2450" rx="60" ry="20" fill="#fff" opacity="0.5"/>'
    for x, y in ((120, 200), (1160, 700), (100, 1500), (1180, 3300), (140, 3600), (1100, 1700)):
        body += f'<circle cx="{x}" cy="{y}" r="70" fill="#4a9a3a" {STROKE}/>'
    for i in range(40):
        x, y = rnd.uniform(40, w - 40), rnd.uniform(40, h - 40)
        c = ["#ffd1e0", "#fff", "#ffd36b"][i % 3]
        body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="8" fill="{c}" stroke="{INK}" stroke-width="2"/>'
    write("village_scene", svg(w, h, body, d))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in DECORATIONS.items():
        draw(name)
    building("building_store", ("#fff4e0", "#f8dcb8", "#c8a478"), ("#ff9a8a", "#e0504a", "#a02a2a"),
             f'<rect x="150" y="160" width="120" height="50" rx="10" fill="#ffd36b" {STROKE}/>'
             f'<circle cx="210" cy="185" r="14" fill="#6cc04a" stroke="{INK}" stroke-width="3"/>')
    building("building_lab", ("#f0f8ff", "#d0e4f4", "#90a8c8"), ("#c8a0f0", "#9a60d0", "#6a3aa0"),
             f'<circle cx="210" cy="186" r="28" fill="#fff0f4" {STROKE}/>'
             f'<path d="M194 190 Q210 160 226 190 Z" fill="#f08aaa" stroke="{INK}" stroke-width="3"/>')
    building("building_shop", ("#fffbe0", "#f8ecb0", "#c8b470"), ("#9ee0a0", "#3fa860", "#24703c"),
             f'<circle cx="210" cy="186" r="28" fill="url(#r)" {STROKE}/>'
             f'<circle cx="210" cy="186" r="14" fill="#ffd36b" stroke="{INK}" stroke-width="3"/>')
    marks()
    scene()


if __name__ == "__main__":
    main()
