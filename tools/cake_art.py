#!/usr/bin/env python3
"""Draws the cake library's pictures into assets/svg/cake/ and prints their sprites.txt lines.

Twenty cakes at three stages (the base, the filled and frosted layers, the finished cake with
its toppings), one recipe card per cake, the locked cake, the check mark and the library's
frames. Cakes differ by shape, layer count, colours and topping; the seed fixes the choice.
"""
import pathlib
import random

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "svg" / "cake"
INK = "#4a2c1d"
SPONGES = ["#f6d7a0", "#c98a52", "#7a4a2a", "#f3b8c8", "#fbe7b0", "#e8c07a", "#b36a3c", "#f7cfe0"]
CREAMS = ["#fff4f8", "#ffd0de", "#d9f0ff", "#fff0b8", "#e6d4ff", "#d8f5d0", "#ffe0c0", "#ffffff"]
TOPS = ["cherry", "berries", "candles", "swirl", "star", "sprinkles", "heart", "choco"]
SHAPES = ["round", "square", "tall", "tiered"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>')


def layer(x, y, w, h, fill, shape):
    rx = 8 if shape == "square" else w / 2
    ry = 6 if shape == "square" else 10
    body = (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{8 if shape == "square" else 14}" '
            f'fill="{fill}" stroke="{INK}" stroke-width="4"/>')
    if shape != "square":
        body += (f'<ellipse cx="{x + w / 2}" cy="{y + 2}" rx="{rx}" ry="{ry}" fill="{fill}" '
                 f'stroke="{INK}" stroke-width="4"/>')
    return body


def frosting(x, y, w, colour):
    drips = "".join(f'<path d="M{x + i * w / 6} {y} q{w / 12} {18 + (i % 2) * 10} {w / 6} 0" '
                    f'fill="{colour}" stroke="{INK}" stroke-width="3"/>' for i in range(6))
    return (f'<rect x="{x}" y="{y - 8}" width="{w}" height="12" rx="6" fill="{colour}" '
            f'stroke="{INK}" stroke-width="3"/>' + drips)


def topping(kind, cx, y, rng):
    if kind == "cherry":
        return (f'<path d="M{cx} {y - 20} q8 -16 18 -18" fill="none" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="{cx}" cy="{y - 12}" r="12" fill="#e0304a" stroke="{INK}" stroke-width="3"/>')
    if kind == "berries":
        return "".join(f'<circle cx="{cx + dx}" cy="{y - 8}" r="8" fill="#5a3ab0" stroke="{INK}" '
                       f'stroke-width="3"/>' for dx in (-24, 0, 24))
    if kind == "candles":
        out = ""
        for dx in (-20, 0, 20):
            out += (f'<rect x="{cx + dx - 4}" y="{y - 30}" width="8" height="28" fill="#8ad0ff" '
                    f'stroke="{INK}" stroke-width="2"/><path d="M{cx + dx} {y - 44} q6 8 0 12 '
                    f'q-6 -4 0 -12" fill="#ffb020"/>')
        return out
    if kind == "swirl":
        return (f'<path d="M{cx - 26} {y} q26 -30 52 0 q-26 -10 -52 0 M{cx - 16} {y - 12} '
                f'q16 -22 32 0" fill="#fff" stroke="{INK}" stroke-width="3"/>')
    if kind == "star":
        pts = " ".join(f"{cx + (14 if i % 2 == 0 else 6) * __import__('math').sin(i * 0.628)},"
                       f"{y - 18 - (14 if i % 2 == 0 else 6) * __import__('math').cos(i * 0.628)}"
                       for i in range(10))
        return f'<polygon points="{pts}" fill="#ffd23a" stroke="{INK}" stroke-width="3"/>'
    if kind == "sprinkles":
        colours = ["#e0304a", "#30a0e0", "#40c060", "#ffd23a"]
        return "".join(f'<rect x="{cx + rng.randint(-40, 36)}" y="{y - rng.randint(4, 14)}" width="8" '
                       f'height="3" rx="1.5" fill="{colours[i % 4]}" '
                       f'transform="rotate({rng.randint(0, 180)} {cx} {y})"/>' for i in range(10))
    if kind == "heart":
        return (f'<path d="M{cx} {y - 4} c-20 -14 -14 -32 0 -22 c14 -10 20 8 0 22 z" fill="#f06a8a" '
                f'stroke="{INK}" stroke-width="3"/>')
    return (f'<rect x="{cx - 16}" y="{y - 20}" width="32" height="18" rx="3" fill="#5a3420" '
            f'stroke="{INK}" stroke-width="3"/>')


def cake(n, stage):
    rng = random.Random(n * 7 + 3)
    shape = SHAPES[n % 4]
    sponge = SPONGES[n % len(SPONGES)]
    cream = CREAMS[(n * 3) % len(CREAMS)]
    second = SPONGES[(n + 3) % len(SPONGES)]
    top = TOPS[(n * 5 + 1) % len(TOPS)]
    w, h = 200, 200
    body = f'<ellipse cx="100" cy="182" rx="84" ry="12" fill="#000" opacity="0.15"/>'
    body += f'<ellipse cx="100" cy="176" rx="90" ry="12" fill="#f4f4f4" stroke="{INK}" stroke-width="4"/>'
    base_w = 150 if shape != "tall" else 120
    x0 = 100 - base_w / 2
    body += layer(x0, 124, base_w, 50, sponge, shape)
    if stage == 1:
        return svg(w, h, body)
    body += frosting(x0, 128, base_w, cream)
    up_w = base_w - (40 if shape == "tiered" else 0)
    x1 = 100 - up_w / 2
    up_h = 56 if shape == "tall" else 42
    body += layer(x1, 128 - up_h, up_w, up_h - 4, second, shape)
    body += frosting(x1, 128 - up_h + 4, up_w, cream)
    if stage == 2:
        return svg(w, h, body)
    top_y = 128 - up_h
    if shape == "tiered":
        body += layer(70, top_y - 34, 60, 30, sponge, shape) + frosting(70, top_y - 30, 60, cream)
        top_y -= 34
    body += topping(top, 100, top_y - 4, rng)
    body += f'<ellipse cx="{x0 + 26}" cy="146" rx="12" ry="7" fill="#fff" opacity="0.5"/>'
    return svg(w, h, body)


def card(n):
    body = (f'<rect x="6" y="6" width="148" height="188" rx="14" fill="#fff8e8" stroke="{INK}" '
            f'stroke-width="5"/><rect x="20" y="20" width="120" height="12" rx="6" fill="#f0a8b8"/>')
    body += "".join(f'<rect x="24" y="{52 + i * 26}" width="{112 - (i * 17) % 40}" height="8" '
                    f'rx="4" fill="#c8a888"/>' for i in range(5))
    body += (f'<circle cx="120" cy="168" r="16" fill="#ffd23a" stroke="{INK}" stroke-width="3"/>'
             f'<text x="120" y="174" font-family="sans-serif" font-size="16" font-weight="bold" '
             f'text-anchor="middle" fill="{INK}">{n}</text>')
    return svg(160, 200, body)


def locked():
    body = (f'<ellipse cx="100" cy="176" rx="90" ry="12" fill="#d8d8d8" stroke="#8a8a8a" stroke-width="4"/>'
            f'<path d="M30 172 v-60 q70 -60 140 0 v60 z" fill="#c8c8d0" stroke="#8a8a8a" stroke-width="4"/>'
            f'<text x="100" y="150" font-family="sans-serif" font-size="64" font-weight="bold" '
            f'text-anchor="middle" fill="#8a8a8a">?</text>')
    return svg(200, 200, body)


def check():
    return svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="#40b050" stroke="{INK}" stroke-width="4"/>'
                       '<path d="M18 33 l10 10 l18 -20" fill="none" stroke="#fff" stroke-width="7" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def frame(fill, w, h):
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="18" fill="{fill}" '
                     f'stroke="{INK}" stroke-width="6"/>')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    lines = []

    def put(name, text, w, h):
        (OUT / f"{name}.svg").write_text(text + "\n")
        lines.append(f"cake  {name:<22} cake/{name + '.svg':<26} -  {w:>3} {h:>3}")

    for n in range(1, 21):
        for stage in (1, 2, 3):
            put(f"cake_{n}_{stage}", cake(n, stage), 200, 200)
        put(f"cake_card_{n}", card(n), 160, 200)
    put("cake_locked", locked(), 200, 200)
    put("cake_checkmark", check(), 64, 64)
    put("cake_item_frame", frame("#fff0d8", 120, 120), 120, 120)
    put("cake_slot_frame", frame("#ffffff", 120, 150), 120, 150)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
