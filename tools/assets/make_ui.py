#!/usr/bin/env python3
"""Draws the interface art as SVG and rasterises it with rsvg-convert."""
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

CONVERT = "/usr/bin/convert"
FONT = "font-family=\"Noto Sans\" font-weight=\"700\""


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


def shadow(fid, blur=3, dy=3, alpha=0.45):
    return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%g"/><feOffset dy="%g" result="b"/>'
            '<feFlood flood-color="#000" flood-opacity="%g"/><feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>' % (fid, blur, dy, alpha))


def radial(gid, inner, outer, cx="38%", cy="32%", r="75%"):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (gid, cx, cy, r, inner, outer))


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


HEART = ("M{0} {1} C {2} {3} {4} {5} {4} {6} C {4} {7} {8} {9} {10} {9} "
         "C {11} {9} {12} {13} {0} {14} C {15} {13} {16} {9} {17} {9} "
         "C {18} {9} {19} {7} {19} {6} C {19} {5} {20} {3} {0} {1} Z")


def heart_path(cx, top, w, h):
    """Heart inside a w x h box centred on cx, starting at y=top."""
    x0, x1 = cx - w / 2, cx + w / 2
    bottom = top + h
    v = [cx, bottom, cx - w * 0.34, bottom - h * 0.3, x0, top + h * 0.45, top + h * 0.3,
         top + h * 0.12, cx - w * 0.38, top, cx - w * 0.22, cx - w * 0.09, cx - w * 0.04, top + h * 0.05,
         top + h * 0.15, cx + w * 0.04, cx + w * 0.09, cx + w * 0.22, cx + w * 0.38, x1, cx + w * 0.34]
    return HEART.format(*["%.1f" % x for x in v])


DIGIT_COLOURS = ["#ef5350", "#ff9800", "#fbc02d", "#66bb6a", "#26a69a", "#29b6f6", "#5c6bc0", "#ab47bc", "#ec407a"]


def shade(hex_colour, f):
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    if f >= 0:
        c = [round(x + (255 - x) * f) for x in c]
    else:
        c = [round(x * (1 + f)) for x in c]
    return "#%02x%02x%02x" % tuple(c)


def countdown(d):
    col = DIGIT_COLOURS[d - 1]
    defs = radial("g", shade(col, 0.35), shade(col, -0.25)) + shadow("s", 3, 3, 0.4) + shadow("t", 2, 3, 0.5)
    body = ('<circle cx="80" cy="78" r="70" fill="url(#g)" stroke="#ffffff" stroke-width="7" filter="url(#s)"/>'
            '<ellipse cx="66" cy="44" rx="36" ry="16" fill="#ffffff" opacity="0.22"/>'
            '<text x="80" y="117" text-anchor="middle" font-size="112" %s fill="#ffffff" '
            'stroke="%s" stroke-width="6" stroke-linejoin="round" paint-order="stroke" filter="url(#t)">%d</text>'
            % (FONT, shade(col, -0.55), d))
    return svg(160, 160, body, defs)


def speaker(on):
    body = ('<path d="M18 48 H42 L70 24 V104 L42 80 H18 Z" fill="#fff" stroke="#fff" stroke-width="8" '
            'stroke-linejoin="round"/>')
    if on:
        body += ('<g fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round">'
                 '<path d="M84 46 A 24 24 0 0 1 84 82"/><path d="M96 32 A 42 42 0 0 1 96 96"/></g>')
    else:
        body += ('<g stroke="#fff" stroke-width="10" stroke-linecap="round">'
                 '<path d="M86 48 L114 80"/><path d="M114 48 L86 80"/></g>')
    return svg(128, 128, body)


def disc_mark(ok):
    col = "#43a047" if ok else "#e53935"
    defs = radial("g", shade(col, 0.3), shade(col, -0.2)) + shadow("s", 3, 3, 0.35)
    mark = ('<path d="M46 84 L70 106 L116 56"/>' if ok else
            '<path d="M58 56 L102 100"/><path d="M102 56 L58 100"/>')
    body = ('<circle cx="80" cy="78" r="70" fill="url(#g)" stroke="#fff" stroke-width="6" filter="url(#s)"/>'
            '<g fill="none" stroke="#fff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round">%s</g>'
            % mark)
    return svg(160, 160, body, defs)


def life():
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff6b6b"/>'
            '<stop offset="1" stop-color="#d7263d"/></linearGradient>') + shadow("s", 3, 3, 0.35)
    body = ('<path d="%s" fill="url(#g)" stroke="#9e1b2c" stroke-width="5" stroke-linejoin="round" filter="url(#s)"/>'
            '<ellipse cx="40" cy="40" rx="14" ry="9" transform="rotate(-35 40 40)" fill="#fff" opacity="0.55"/>'
            % heart_path(64, 16, 108, 94))
    return svg(128, 128, body, defs)


def coin():
    defs = radial("g", "#fff3b0", "#f2a900", "40%", "35%", "70%") + shadow("s", 3, 3, 0.35)
    body = ('<circle cx="64" cy="62" r="56" fill="url(#g)" stroke="#b57800" stroke-width="6" filter="url(#s)"/>'
            '<circle cx="64" cy="62" r="42" fill="none" stroke="#d99400" stroke-width="4"/>'
            '<polygon points="%s" fill="#ffd23f" stroke="#b57800" stroke-width="4" stroke-linejoin="round"/>'
            '<ellipse cx="46" cy="36" rx="16" ry="8" transform="rotate(-30 46 36)" fill="#fff" opacity="0.5"/>'
            % star_points(64, 64, 30, 13))
    return svg(128, 128, body, defs)


def rays():
    n, c = 18, 512
    defs = ('<radialGradient id="g" cx="512" cy="512" r="512" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.08" stop-color="#fff" stop-opacity="0.95"/>'
            '<stop offset="0.55" stop-color="#fff" stop-opacity="0.5"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>'
            '</radialGradient><filter id="b"><feGaussianBlur stdDeviation="5"/></filter>')
    wedges = []
    half = 360.0 / n / 4.4
    for i in range(n):
        a = i * 360.0 / n
        pts = ["%d,%d" % (c, c)]
        for k in range(5):
            t = math.radians(a - half + k * half / 2)
            pts.append("%.2f,%.2f" % (c + 560 * math.cos(t), c + 560 * math.sin(t)))
        wedges.append('<polygon points="%s"/>' % " ".join(pts))
    body = '<g fill="url(#g)" filter="url(#b)">%s</g>' % "".join(wedges)
    return svg(1024, 1024, body, defs)


def trail():
    c, r = 512, 400
    dots = []
    n = 360
    for i in range(n):
        t = i / (n - 1)
        a = math.radians(-90 + t * 330)
        rad = 3 + 40 * t ** 1.6
        op = 0.02 + 0.4 * t ** 2
        rr = r - 14 * math.sin(t * math.pi)
        dots.append('<circle cx="%.2f" cy="%.2f" r="%.2f" opacity="%.3f"/>' % (c + rr * math.cos(a), c + rr * math.sin(a), rad, op))
    a = math.radians(240)
    hx, hy = c + r * math.cos(a), c + r * math.sin(a)
    defs = ('<filter id="b" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="4"/></filter>'
            '<radialGradient id="h"><stop offset="0" stop-color="#fff"/><stop offset="0.4" stop-color="#fff" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    body = ('<g fill="#fff" filter="url(#b)">%s</g><circle cx="%.2f" cy="%.2f" r="70" fill="url(#h)"/>'
            % ("".join(dots), hx, hy))
    return svg(1024, 1024, body, defs)


def thunder():
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#fff59d"/>'
            '<stop offset="0.5" stop-color="#ffd600"/><stop offset="1" stop-color="#ff9f00"/></linearGradient>'
            + shadow("s", 4, 4, 0.35))
    body = ('<path d="M152 10 L52 146 H118 L92 246 L206 98 H138 L180 10 Z" fill="url(#g)" stroke="#e67e00" '
            'stroke-width="8" stroke-linejoin="round" filter="url(#s)"/>'
            '<path d="M156 24 L80 130 H100" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    return svg(256, 256, body, defs)


def placeholder():
    body = ('<rect width="256" height="192" fill="#e3e6ea"/>'
            '<rect x="78" y="50" width="100" height="80" rx="10" fill="#f4f5f7" stroke="#a3a9b3" stroke-width="6"/>'
            '<circle cx="106" cy="76" r="9" fill="#a3a9b3"/>'
            '<path d="M84 124 L116 92 L134 110 L148 96 L172 124 Z" fill="#a3a9b3" stroke="#a3a9b3" '
            'stroke-width="4" stroke-linejoin="round"/>'
            '<text x="128" y="162" text-anchor="middle" font-size="15" %s fill="#8d939c">no picture</text>' % FONT)
    return svg(256, 192, body)


def logo():
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff59d"/>'
            '<stop offset="0.55" stop-color="#ffca28"/><stop offset="1" stop-color="#ff8f00"/></linearGradient>'
            '<linearGradient id="q" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b2ff59"/>'
            '<stop offset="1" stop-color="#00c853"/></linearGradient>' + shadow("s", 6, 8, 0.45))
    # drawn on a wide canvas, then trimmed and fitted to 900x260 by render()
    t = ('<text x="%d" y="190" text-anchor="%s" font-size="150" %s stroke="#2d1b69" stroke-width="22" '
         'stroke-linejoin="round" paint-order="stroke" filter="url(#s)" fill="url(#%s)">%s</text>')
    text = t % (690, "end", FONT, "g", "Picture") + t % (730, "start", FONT, "q", "Quiz")
    sparks = "".join('<polygon points="%s" fill="#fff"/>' % star_points(x, y, r, r * 0.4, 4, 0)
                     for x, y, r in ((175, 52, 24), (1090, 250, 20), (1075, 48, 13)))
    return svg(1400, 300, sparks + text, defs)


def icon(kind):
    s = '<g fill="none" stroke="#fff" stroke-linecap="round" stroke-linejoin="round">%s</g>'
    if kind == "zoom":
        body = s % '<circle cx="40" cy="40" r="25" stroke-width="10"/><path d="M59 59 L84 84" stroke-width="14"/>'
    elif kind == "close":
        body = s % '<path d="M24 24 L72 72 M72 24 L24 72" stroke-width="13"/>'
    elif kind == "info":
        body = (s % '<circle cx="48" cy="48" r="40" stroke-width="8"/>' +
                '<circle cx="48" cy="28" r="7" fill="#fff"/><rect x="41" y="42" width="14" height="34" rx="5" fill="#fff"/>')
    elif kind == "star":
        body = '<polygon points="%s" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>' % \
            star_points(48, 52, 44, 19)
    elif kind == "heartgift":
        body = '<path d="%s" fill="#fff"/>' % heart_path(48, 12, 80, 72)
    else:  # exit: door with an arrow leaving it
        body = (s % ('<path d="M52 14 H22 V82 H52" stroke-width="9"/>'
                     '<path d="M40 48 H84 M68 32 L84 48 L68 64" stroke-width="10"/>'))
    return svg(96, 96, body)


def solid(kind):
    if kind == "round":
        return svg(96, 96, '<rect x="0" y="0" width="96" height="96" rx="32" ry="32" fill="#fff"/>')
    if kind == "frame":
        # The outline of "round": the keyboard focus ring, hollow so a
        # picture shows through it.
        return svg(96, 96, '<rect x="3" y="3" width="90" height="90" rx="29" ry="29" fill="none" stroke="#fff" '
                           'stroke-width="6"/>')
    if kind == "circle":
        return svg(256, 256, '<circle cx="128" cy="128" r="128" fill="#fff"/>')
    return svg(256, 256, '<circle cx="128" cy="128" r="114" fill="none" stroke="#fff" stroke-width="28"/>')


def render(job):
    svg_text, out, tmp = job[:3]
    post = job[3] if len(job) > 3 else []
    os.makedirs(os.path.dirname(out), exist_ok=True)
    src = os.path.join(tmp, os.path.relpath(out, ROOT).replace(os.sep, "_") + ".svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    raw = subprocess.run(["rsvg-convert", src], check=True, stdout=subprocess.PIPE).stdout
    full = src[:-4] + ".png"
    subprocess.run([CONVERT, "png:-"] + post + ["-define", "png:exclude-chunks=date,time", "PNG32:" + full],
                   input=raw, check=True)
    r = subprocess.run(["pngquant", "--quality=80-95", "--speed", "3", "--strip", "--force", "--output", out, full])
    if r.returncode == 99:  # would lose too much: ship it lossless
        os.replace(full, out)
    elif r.returncode != 0:
        raise SystemExit("pngquant failed on " + out)


def main():
    global ROOT
    res, tmp = sys.argv[1], sys.argv[2]
    ROOT = res
    os.makedirs(tmp, exist_ok=True)
    ui = os.path.join(res, "UI")
    jobs = [(countdown(d), os.path.join(res, "countImg", "%d.png" % d), tmp) for d in range(1, 10)]
    jobs += [(speaker(True), os.path.join(res, "audioOn.png"), tmp),
             (speaker(False), os.path.join(res, "audioOff.png"), tmp),
             (disc_mark(True), os.path.join(ui, "ok.png"), tmp),
             (disc_mark(False), os.path.join(ui, "fail.png"), tmp),
             (life(), os.path.join(ui, "life.png"), tmp),
             (coin(), os.path.join(ui, "coin.png"), tmp),
             (rays(), os.path.join(ui, "rays.png"), tmp),
             (trail(), os.path.join(ui, "trail.png"), tmp),
             (thunder(), os.path.join(ui, "thunder.png"), tmp),
             (placeholder(), os.path.join(ui, "placeholder.png"), tmp),
             (logo(), os.path.join(ui, "logo.png"), tmp,
              ["-trim", "+repage", "-resize", "880x244", "-background", "none", "-gravity", "center",
               "-extent", "900x260"])]
    jobs += [(icon(k), os.path.join(ui, k + ".png"), tmp) for k in ("zoom", "close", "info", "heartgift", "exit", "star")]
    jobs += [(solid(k), os.path.join(ui, k + ".png"), tmp) for k in ("round", "frame", "circle", "ring")]
    with ThreadPoolExecutor(os.cpu_count() or 2) as ex:
        list(ex.map(render, jobs))
    print("ui: %d images" % len(jobs))


if __name__ == "__main__":
    main()
