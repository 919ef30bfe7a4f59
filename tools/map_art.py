#!/usr/bin/env python3
"""Draws the level map's art into assets/svg/map/: the ten chapter pieces (explored look), the
unexplored piece, the level buttons, stars, avatar, cloud, difficulty plates and the map's round
bar buttons. The path of each piece runs through the level buttons, placed by the same formula
as src/village/level_map_layout.cpp: change both together, then run this script again.

    python3 tools/map_art.py
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "svg", "map")
INK = "#4a2c1d"

PIECE_W, PIECE_H = 1280, 3000
LEVELS_PER_PIECE, LEVEL_COUNT = 20, 200
FIRST_OFFSET, SPACING = 150.0, 140.0
AMPLITUDE, STEP = 360.0, 0.5


def button_position(level):
    """Centre of a level's button: x from the strip's centre line, y from its bottom edge."""
    index = min(max(level, 1), LEVEL_COUNT) - 1
    piece, in_piece = divmod(index, LEVELS_PER_PIECE)
    return (AMPLITUDE * math.sin(STEP * index),
            PIECE_H * piece + FIRST_OFFSET + SPACING * in_piece)


def unclamped_position(index):
    """Like button_position for any index, so the path can run on past a piece's edge."""
    piece = index // LEVELS_PER_PIECE
    in_piece = index - piece * LEVELS_PER_PIECE
    return (AMPLITUDE * math.sin(STEP * index),
            PIECE_H * piece + FIRST_OFFSET + SPACING * in_piece)


# ground top, ground bottom, path fill, accent colours, decoration kind
THEMES = [
    ("Strawberry meadow", "#a8dc6c", "#6fbf4a", "#f6e2b3", ["#ff6f8e", "#ffd0dc", "#e8334f"], "meadow"),
    ("Caramel dunes", "#f6d49a", "#e0a95e", "#fff1cf", ["#c4783a", "#ffb347", "#8ad06a"], "dunes"),
    ("Lemon orchard", "#cfe87a", "#94c94e", "#fbeec0", ["#ffe34d", "#fff6a8", "#6aa83c"], "orchard"),
    ("Mint forest", "#8fd6a4", "#3f9e6a", "#eadfb8", ["#2f7f55", "#c9f2d6", "#ff9f7a"], "forest"),
    ("Blueberry lake", "#9ed98a", "#5cae68", "#f2e3b6", ["#5aa9e6", "#3a6fc4", "#d7f0ff"], "lake"),
    ("Grape vineyard", "#c8d98a", "#8fae52", "#f4e4bd", ["#9b59c9", "#d6b0f0", "#6e3a99"], "vineyard"),
    ("Chocolate hills", "#d2a37a", "#8c5a36", "#f3dcb8", ["#5e3420", "#f7c6d9", "#a8dc6c"], "hills"),
    ("Vanilla snow", "#f4f8ff", "#cfe0f2", "#fff4dc", ["#9cc3e6", "#ffffff", "#3f8a5e"], "snow"),
    ("Candy clouds", "#f8d4ea", "#d9a8e0", "#fff0f6", ["#ff8fc8", "#ffffff", "#8fd0f8"], "clouds"),
    ("Honey castle", "#ffe08a", "#f0b43c", "#fff5d6", ["#e08a1e", "#fff1b0", "#c85a2a"], "castle"),
]


def svg(width, height, body, raster_note, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}">\n  <!-- {raster_note} -->\n{body}</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


def smooth_path(points):
    """A Catmull-Rom curve through the points as cubic Beziers."""
    d = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d


def to_svg(piece, x, y):
    return (PIECE_W / 2 + x, PIECE_H - (y - PIECE_H * piece))


def tree(x, y, s, leaf, dark):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<ellipse cx="0" cy="52" rx="46" ry="12" fill="#000" opacity="0.12"/>'
            f'<rect x="-10" y="10" width="20" height="42" rx="6" fill="#8a5a34" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="0" cy="-18" r="44" fill="{leaf}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="16" cy="-2" r="22" fill="{dark}" opacity="0.35"/>'
            f'<ellipse cx="-16" cy="-36" rx="14" ry="8" fill="#fff" opacity="0.45" transform="rotate(-30 -16 -36)"/></g>')


def pine(x, y, s, leaf, snow=False):
    cap = (f'<path d="M0 -92 L-22 -56 L22 -56 Z" fill="#fff" stroke="{INK}" stroke-width="4" '
           f'stroke-linejoin="round"/>' if snow else "")
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<ellipse cx="0" cy="40" rx="40" ry="10" fill="#000" opacity="0.12"/>'
            f'<rect x="-8" y="14" width="16" height="26" fill="#7a4a26" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M0 -92 L-46 18 L46 18 Z" fill="{leaf}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'{cap}</g>')


def flower(x, y, s, petal):
    petals = "".join(
        f'<circle cx="{12 * math.cos(a):.1f}" cy="{12 * math.sin(a):.1f}" r="9" fill="{petal}" '
        f'stroke="{INK}" stroke-width="3"/>' for a in [i * math.pi * 2 / 5 for i in range(5)])
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">{petals}'
            f'<circle r="7" fill="#ffd84a" stroke="{INK}" stroke-width="3"/></g>')


def rock(x, y, s, fill):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<path d="M-40 20 Q-44 -10 -14 -22 Q10 -34 32 -14 Q48 4 40 20 Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<ellipse cx="-12" cy="-10" rx="10" ry="5" fill="#fff" opacity="0.4"/></g>')


def lollipop(x, y, s, a, b):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<rect x="-5" y="0" width="10" height="70" fill="#fff" stroke="{INK}" stroke-width="4"/>'
            f'<circle cy="-10" r="34" fill="{a}" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M-20 -24 Q0 -40 20 -20 Q0 -4 -12 -14" fill="none" stroke="{b}" stroke-width="7" stroke-linecap="round"/>'
            f'</g>')


def house(x, y, s, wall, roof):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<ellipse cx="0" cy="46" rx="70" ry="12" fill="#000" opacity="0.12"/>'
            f'<rect x="-50" y="-20" width="100" height="66" rx="6" fill="{wall}" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M-66 -14 L0 -72 L66 -14 Z" fill="{roof}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="-14" y="8" width="28" height="38" rx="12" fill="#8a5a34" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="22" y="-6" width="20" height="20" rx="3" fill="#bfe8ff" stroke="{INK}" stroke-width="4"/></g>')


def pond(x, y, s, water, light):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<ellipse rx="150" ry="70" fill="{water}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="-40" cy="-20" rx="60" ry="14" fill="{light}" opacity="0.6"/></g>')


def castle(x, y, s, wall, roof):
    towers = "".join(
        f'<rect x="{tx - 34}" y="-120" width="68" height="170" fill="{wall}" stroke="{INK}" stroke-width="6"/>'
        f'<path d="M{tx - 44} -118 L{tx} -200 L{tx + 44} -118 Z" fill="{roof}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        for tx in (-150, 150))
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">{towers}'
            f'<rect x="-120" y="-70" width="240" height="120" fill="{wall}" stroke="{INK}" stroke-width="6"/>'
            f'<path d="M-30 50 L-30 0 Q0 -36 30 0 L30 50 Z" fill="#8a5a34" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M0 -70 L0 -150 L46 -134 L0 -118" fill="#e8334f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/></g>')


def decoration(kind, theme, rnd, x, y, s):
    top, bottom, path, accents, _ = theme[1:6]
    a, b, c = accents
    if kind == "meadow":
        return rnd.choice([tree(x, y, s, "#7cc95a", "#3f8a3a"), flower(x, y, s * 1.6, a),
                           flower(x, y, s * 1.4, b), house(x, y, s, "#fff3e0", c)])
    if kind == "dunes":
        return rnd.choice([rock(x, y, s * 1.3, a), lollipop(x, y, s, b, "#fff"),
                           rock(x, y, s, "#e8b46a")])
    if kind == "orchard":
        return rnd.choice([tree(x, y, s, "#8fcf4e", c) + flower(x + 10, y - 30, s, a),
                           tree(x, y, s * 1.1, "#7fbf44", c), flower(x, y, s * 1.5, b)])
    if kind == "forest":
        return rnd.choice([pine(x, y, s * 1.2, a), pine(x, y, s, "#3f9e6a"),
                           flower(x, y, s * 1.4, c)])
    if kind == "lake":
        return rnd.choice([pond(x, y, s * 0.8, a, c), tree(x, y, s, "#6fbf4a", "#3f8a3a"),
                           rock(x, y, s, "#b8c4d0")])
    if kind == "vineyard":
        return rnd.choice([tree(x, y, s * 0.9, "#8fae52", b) + flower(x, y - 18, s, a),
                           house(x, y, s, "#fff3e0", c), flower(x, y, s * 1.5, b)])
    if kind == "hills":
        return rnd.choice([rock(x, y, s * 1.4, a), lollipop(x, y, s, b, "#fff"),
                           tree(x, y, s, c, "#3f8a3a")])
    if kind == "snow":
        return rnd.choice([pine(x, y, s * 1.2, c, True), pine(x, y, s, "#4f9a6e", True),
                           rock(x, y, s, a)])
    if kind == "clouds":
        return rnd.choice([lollipop(x, y, s, a, b), cloud_puff(x, y, s, b),
                           lollipop(x, y, s * 1.2, c, "#fff")])
    return rnd.choice([house(x, y, s, "#fff3e0", a), tree(x, y, s, "#8fcf4e", c),
                       flower(x, y, s * 1.5, c)])


def cloud_puff(x, y, s, fill):
    return (f'<g transform="translate({x:.0f} {y:.0f}) scale({s:.2f})">'
            f'<path d="M-60 20 Q-70 -14 -36 -18 Q-30 -50 4 -42 Q24 -62 46 -36 Q76 -30 64 20 Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/></g>')


def path_points(piece):
    first = piece * LEVELS_PER_PIECE
    indices = range(first - 2, first + LEVELS_PER_PIECE + 2)
    points = []
    for i in indices:
        if i < 0:
            x, y = unclamped_position(0)
            points.append(to_svg(piece, x, y + (i * SPACING) - FIRST_OFFSET))
            continue
        if i >= LEVEL_COUNT:
            continue
        points.append(to_svg(piece, *unclamped_position(i)))
    return points


def piece_svg(piece):
    theme = THEMES[piece]
    name, top, bottom, path_fill, accents, kind = theme
    rnd = random.Random(1000 + piece)
    points = path_points(piece)
    d = smooth_path(points)
    body = [f'  <defs><linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>',
            f'  <rect width="{PIECE_W}" height="{PIECE_H}" fill="url(#ground)"/>']
    # Soft patches of lighter ground.
    for _ in range(14):
        x, y = rnd.uniform(0, PIECE_W), rnd.uniform(0, PIECE_H)
        body.append(f'  <ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(120, 260):.0f}" '
                    f'ry="{rnd.uniform(50, 110):.0f}" fill="#fff" opacity="0.12"/>')
    # Decorations away from the path.
    placed = 0
    attempts = 0
    decorations = []
    while placed < 34 and attempts < 2000:
        attempts += 1
        x, y = rnd.uniform(60, PIECE_W - 60), rnd.uniform(80, PIECE_H - 40)
        if min(math.hypot(x - px, y - py) for px, py in points) < 190:
            continue
        decorations.append((y, decoration(kind, theme, rnd, x, y, rnd.uniform(0.8, 1.25))))
        placed += 1
    if kind == "castle":
        decorations.append((260, castle(PIECE_W / 2, 260, 1.3, "#fff1d6", accents[2])))
    body += ["  " + text for _, text in sorted(decorations)]
    # The path: an outline, the road, then stepping stones.
    body.append(f'  <path d="{d}" fill="none" stroke="{INK}" stroke-width="98" stroke-linecap="round"/>')
    body.append(f'  <path d="{d}" fill="none" stroke="{path_fill}" stroke-width="86" stroke-linecap="round"/>')
    body.append(f'  <path d="{d}" fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round" '
                f'stroke-dasharray="26 40" opacity="0.7"/>')
    return svg(PIECE_W, PIECE_H, "\n".join(body) + "\n",
               f"Map piece {piece + 1}, {name} (levels {piece * 20 + 1} to {piece * 20 + 20}), "
               "the explored look; drawn by tools/map_art.py")


def unexplored_svg():
    rnd = random.Random(7)
    body = ['  <defs><linearGradient id="mist" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#c9d3e0"/><stop offset="1" stop-color="#a9b6c8"/>'
            '</linearGradient></defs>',
            f'  <rect width="{PIECE_W}" height="{PIECE_H}" fill="url(#mist)"/>']
    for _ in range(40):
        x, y = rnd.uniform(0, PIECE_W), rnd.uniform(0, PIECE_H)
        s = rnd.uniform(0.8, 1.4)
        body.append("  " + (pine(x, y, s, "#95a3b6") if rnd.random() < 0.5 else
                            rock(x, y, s * 1.2, "#b4bfcd")))
    for _ in range(18):
        x, y = rnd.uniform(0, PIECE_W), rnd.uniform(0, PIECE_H)
        body.append(f'  <ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(200, 380):.0f}" '
                    f'ry="{rnd.uniform(60, 120):.0f}" fill="#eef2f8" opacity="0.45"/>')
    return svg(PIECE_W, PIECE_H, "\n".join(body) + "\n",
               "A map piece not reached yet: grey hills in the mist; drawn by tools/map_art.py")


def level_button(name, light, base, dark, note):
    body = (f'  <defs><radialGradient id="body" cx="0.38" cy="0.3" r="0.8"><stop offset="0" '
            f'stop-color="{light}"/><stop offset="0.65" stop-color="{base}"/><stop offset="1" '
            f'stop-color="{dark}"/></radialGradient></defs>\n'
            f'  <ellipse cx="80" cy="142" rx="56" ry="12" fill="#000" opacity="0.18"/>\n'
            f'  <circle cx="80" cy="84" r="66" fill="{dark}" stroke="{INK}" stroke-width="6"/>\n'
            f'  <circle cx="80" cy="76" r="60" fill="url(#body)"/>\n'
            f'  <circle cx="80" cy="76" r="52" fill="none" stroke="#fff" stroke-width="4" opacity="0.35"/>\n'
            f'  <ellipse cx="56" cy="46" rx="18" ry="9" fill="#fff" opacity="0.6" transform="rotate(-35 56 46)"/>\n')
    if name == "locked":
        body += (f'  <rect x="58" y="72" width="44" height="36" rx="6" fill="#d9dee6" stroke="{INK}" stroke-width="5"/>\n'
                 f'  <path d="M66 72 L66 60 Q80 42 94 60 L94 72" fill="none" stroke="{INK}" stroke-width="6"/>\n')
    write(f"map_button_{name}.svg",
          svg(160, 160, body, f"Level button, {note}; the level number is drawn over it"))


def star(name, fill, rim):
    pts = " ".join(
        f"{32 + r * math.sin(a):.1f},{34 - r * math.cos(a):.1f}"
        for i in range(10) for a, r in [(i * math.pi / 5, 27 if i % 2 == 0 else 12)])
    body = (f'  <polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <polygon points="{pts}" fill="none" stroke="{rim}" stroke-width="2" stroke-linejoin="round" '
            f'transform="translate(32 34) scale(0.7) translate(-32 -34)" opacity="0.7"/>\n')
    write(f"map_star_{name}.svg", svg(64, 64, body, f"A level button's star, {name}"))


def avatar():
    body = (f'  <defs><radialGradient id="face" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff1e0"/>'
            f'<stop offset="1" stop-color="#f6c9a0"/></radialGradient></defs>\n'
            f'  <path d="M64 146 L38 92 A36 36 0 1 1 90 92 Z" fill="#e8334f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <circle cx="64" cy="60" r="38" fill="url(#face)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <path d="M30 52 Q34 18 64 18 Q96 18 98 52 Q80 36 64 40 Q46 36 30 52 Z" fill="#fffdf6" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <circle cx="52" cy="62" r="5" fill="{INK}"/><circle cx="76" cy="62" r="5" fill="{INK}"/>\n'
            f'  <path d="M52 78 Q64 88 76 78" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
            f'  <circle cx="44" cy="74" r="6" fill="#ff8fa8" opacity="0.6"/><circle cx="84" cy="74" r="6" fill="#ff8fa8" opacity="0.6"/>\n')
    write("map_avatar.svg", svg(128, 148, body, "The player's marker: a baker's face on a red pin"))


def cloud():
    # Puffs along the lower rim, facing the levels already reached; flat and solid above.
    puffs = [(120, 410, 120), (300, 470, 150), (520, 500, 170), (750, 520, 180), (980, 500, 170),
             (1200, 470, 150), (1380, 410, 120)]
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in puffs)
    inner = "".join(f'<circle cx="{x}" cy="{y - 6}" r="{r - 6}"/>' for x, y, r in puffs)
    gloss = "".join(f'<ellipse cx="{x - r * 0.3:.0f}" cy="{y - r * 0.45:.0f}" rx="{r * 0.35:.0f}" '
                    f'ry="{r * 0.16:.0f}"/>' for x, y, r in puffs)
    body = (f'  <defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4f8fd"/>'
            f'<stop offset="1" stop-color="#ffffff"/></linearGradient></defs>\n'
            f'  <g fill="{INK}">{shapes}<rect x="0" y="0" width="1500" height="410"/></g>\n'
            f'  <g fill="url(#c)">{inner}<rect x="0" y="0" width="1500" height="404"/></g>\n'
            f'  <g fill="#fff" opacity="0.8">{gloss}</g>\n')
    write("map_cloud.svg", svg(1500, 640, body,
                               "The cloud over the levels not reached yet: puffs along its lower rim, "
                               "which marks where they begin"))


def mark(name, width, base, dark):
    body = (f'  <defs><linearGradient id="m" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient></defs>\n'
            f'  <rect x="3" y="3" width="{width - 6}" height="42" rx="21" fill="url(#m)" stroke="{INK}" stroke-width="5"/>\n'
            f'  <rect x="16" y="9" width="{width - 32}" height="8" rx="4" fill="#fff" opacity="0.35"/>\n')
    write(f"map_mark_{name}.svg", svg(width, 48, body, f"The plate of a level's \"{name.replace('_', ' ')}\" mark; the text is drawn over it"))


def round_button(name, icon, pressed):
    lip, light, base = ("#e0901e", "#ffe7a8", "#f7b733")
    if name in ("ranking",):
        lip, light, base = ("#7a3fb0", "#e2c4ff", "#a865e0")
    if name in ("video",):
        lip, light, base = ("#2f9a4a", "#bff2c6", "#4cc264")
    if name in ("cake",):
        lip, light, base = ("#d6456e", "#ffd0de", "#ff7a9e")
    dy = 6 if pressed else 0
    gradient = (f'<radialGradient id="body" cx="0.45" cy="0.4" r="0.8"><stop offset="0" stop-color="{base}"/>'
                f'<stop offset="0.7" stop-color="{base}"/><stop offset="1" stop-color="{lip}"/></radialGradient>'
                if pressed else
                f'<radialGradient id="body" cx="0.38" cy="0.3" r="0.8"><stop offset="0" stop-color="{light}"/>'
                f'<stop offset="0.6" stop-color="{base}"/><stop offset="1" stop-color="{base}"/></radialGradient>')
    body = (f'  <defs>{gradient}</defs>\n'
            f'  <circle cx="64" cy="66" r="56" fill="{lip}" stroke="{INK}" stroke-width="5"/>\n'
            f'  <circle cx="64" cy="{60 + dy}" r="51" fill="url(#body)"/>\n'
            f'  <circle cx="64" cy="{60 + dy}" r="46" fill="none" stroke="#fff" stroke-width="3" opacity="0.35"/>\n'
            + ('' if pressed else '  <ellipse cx="44" cy="36" rx="14" ry="7" fill="#fff" opacity="0.65" transform="rotate(-35 44 36)"/>\n')
            + f'  <g transform="translate(0 {dy - 4})">{icon}</g>\n')
    suffix = "_pressed" if pressed else ""
    write(f"button_{name}{suffix}.svg",
          svg(128, 128, body, f"Round {name} button of the level map{', pressed' if pressed else ''}"))


def outlined(d, fill="#fffdf6"):
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="{fill}"/>')


ICONS = {
    # a shop awning over a counter
    "shop": outlined("M34 52 L40 36 L88 36 L94 52 Z") + outlined("M40 56 L88 56 L88 92 L40 92 Z")
            + f'<path d="M50 36 L48 52 M64 36 L64 52 M78 36 L80 52" stroke="{INK}" stroke-width="4"/>'
            + outlined("M56 70 L72 70 L72 92 L56 92 Z", "#f7b733"),
    # a layered cake with a cherry
    "cake": outlined("M36 64 L92 64 L92 94 L36 94 Z") + outlined("M44 44 L84 44 L84 64 L44 64 Z", "#ffd0de")
            + outlined("M58 38 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0", "#e8334f"),
    # a podium of three steps
    "ranking": outlined("M50 52 L78 52 L78 94 L50 94 Z") + outlined("M28 68 L50 68 L50 94 L28 94 Z")
               + outlined("M78 76 L100 76 L100 94 L78 94 Z")
               + outlined("M64 28 L68 38 L78 38 L70 44 L73 54 L64 48 L55 54 L58 44 L50 38 L60 38 Z", "#ffd84a"),
    # a film screen with a play triangle
    "video": outlined("M30 42 L98 42 L98 88 L30 88 Z") + outlined("M56 52 L78 65 L56 78 Z", "#4cc264"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for piece in range(10):
        write(f"map_piece_{piece + 1}.svg", piece_svg(piece))
    write("map_piece_unexplored.svg", unexplored_svg())
    level_button("current", "#fff3a8", "#ffc93c", "#d9901a", "the current level: gold")
    level_button("played", "#c4f0a8", "#6cc24a", "#3f8a3a", "a played level: green")
    level_button("locked", "#e6eaf0", "#aab4c2", "#7c8898", "a locked level: grey with a padlock")
    star("on", "#ffd84a", "#fff6b0")
    star("off", "#c9cfd8", "#eef1f5")
    avatar()
    cloud()
    mark("hard", 140, "#ff8a4a", "#d9541e")
    mark("super_hard", 210, "#e8334f", "#a01c34")
    for name, icon in ICONS.items():
        round_button(name, icon, False)
        round_button(name, icon, True)


if __name__ == "__main__":
    main()
