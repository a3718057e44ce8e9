#!/usr/bin/env python3
"""House banners and the vertical promo video, built from the bank, the sprites and the intro loop."""
import base64
import json
import os
import subprocess
import sys

CONVERT = "/usr/bin/convert"
FONT = 'font-family="Noto Sans" font-weight="700"'
FPS = 30
KEYS = {}  # picture slug -> sprite key


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (w, h, w, h, defs, body))


SHADOW = ('<filter id="s" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" '
          'stdDeviation="4"/><feOffset dy="4" result="b"/><feFlood flood-opacity="0.35"/>'
          '<feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def grad(gid, a, b, vertical=False):
    x2, y2 = ("0", "1") if vertical else ("1", "0.4")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, a, b))


def text(x, y, size, t, fill="#fff", anchor="middle", stroke="#2d1b69", sw=0, extra=""):
    st = ' stroke="%s" stroke-width="%d" stroke-linejoin="round" paint-order="stroke"' % (stroke, sw) if sw else ""
    return '<text x="%g" y="%g" font-size="%d" %s fill="%s" text-anchor="%s"%s %s>%s</text>' % (
        x, y, size, FONT, fill, anchor, st, extra, esc(t))


def image(uri, x, y, w, h, extra=""):
    return '<image x="%g" y="%g" width="%g" height="%g" xlink:href="%s" %s/>' % (x, y, w, h, uri, extra)


def render(svg_text, out, tmp, quantise=False, flatten=False):
    src = os.path.join(tmp, os.path.basename(out) + ".svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    raw = subprocess.run(["rsvg-convert", src], check=True, stdout=subprocess.PIPE).stdout
    fmt = "PNG24:" if flatten else "PNG32:"
    extra = ["-background", "#000", "-flatten"] if flatten else []
    dst = out + ".raw.png" if quantise else out
    subprocess.run([CONVERT, "png:-"] + extra + ["-define", "png:exclude-chunks=date,time", fmt + dst],
                   input=raw, check=True)
    if quantise:
        subprocess.run(["pngquant", "--quality=80-95", "--speed", "3", "--strip", "--force", "--output", out, dst],
                       check=True)
        os.remove(dst)


def banners(res, sprites, tmp, n_questions, n_flags):
    hb = os.path.join(res, "HouseAds")
    os.makedirs(hb, exist_ok=True)
    plus = "%d+" % (n_questions // 100 * 100)
    # banner 1: emoji in bubbles and the question count
    defs = grad("bg", "#ff7a18", "#ff2d75") + SHADOW
    body = '<rect width="1080" height="170" fill="url(#bg)"/>'
    body += "".join('<circle cx="%d" cy="%d" r="%d" fill="#fff" opacity="0.12"/>' % c
                    for c in ((980, 20, 90), (60, 160, 70), (700, 185, 60)))
    for i, key in enumerate(KEYS[k] for k in ("giraffe", "pizza", "football-soccer")):
        cx = 72 + i * 100
        body += '<circle cx="%d" cy="85" r="47" fill="#fff" filter="url(#s)"/>' % cx
        body += image(data_uri(os.path.join(sprites, key + ".png")), cx - 48, 49, 96, 72)
    body += text(700, 86, 46, "Picture Quiz \u2014 %s questions" % plus, sw=9)
    body += text(700, 134, 28, "Flags \u00b7 Capitals \u00b7 Animals \u00b7 Food \u00b7 Sports", fill="#fff4d6")
    render(svg(1080, 170, body, defs), os.path.join(hb, "banner1.png"), tmp, quantise=True)
    # banner 2: fanned flags and a play button
    defs = grad("bg", "#00b4db", "#3a47d5") + grad("bt", "#ffe259", "#ffa751", True) + SHADOW
    body = '<rect width="1080" height="170" fill="url(#bg)"/>'
    body += "".join('<circle cx="%d" cy="%d" r="%d" fill="#fff" opacity="0.10"/>' % c
                    for c in ((140, 10, 100), (1020, 170, 80), (520, 0, 50)))
    for i, (key, rot) in enumerate(((KEYS["france"], -12), (KEYS["brazil"], 0), (KEYS["japan"], 12))):
        cx = 120 + i * 95
        body += ('<g transform="rotate(%d %d 85)" filter="url(#s)"><rect x="%d" y="40" width="128" height="96" rx="8" '
                 'fill="#fff"/>%s</g>' % (rot, cx, cx - 60, image(data_uri(os.path.join(sprites, key + ".png")),
                                                                   cx - 56, 43, 120, 90)))
    body += text(615, 92, 58, "Test your flags!", sw=10, stroke="#1a237e")
    body += text(615, 138, 28, "%d countries \u00b7 free to play" % n_flags, fill="#e3f2fd")
    body += ('<g filter="url(#s)"><rect x="868" y="48" width="180" height="74" rx="37" fill="url(#bt)" '
             'stroke="#fff" stroke-width="4"/></g>')
    body += text(958, 98, 36, "PLAY", fill="#5d2e00")
    render(svg(1080, 170, body, defs), os.path.join(hb, "banner2.png"), tmp, quantise=True)


def question_slide(q, sprites, answered):
    W, H = 540, 960
    defs = grad("bg", "#4a2bb5", "#1e88e5", True) + SHADOW
    body = '<rect width="%d" height="%d" fill="url(#bg)"/>' % (W, H)
    body += '<rect x="150" y="60" width="240" height="52" rx="26" fill="#ffffff" opacity="0.2"/>'
    body += text(270, 96, 26, q["topic"])
    body += '<g filter="url(#s)"><rect x="50" y="150" width="440" height="336" rx="24" fill="#fff"/></g>'
    body += image(data_uri(os.path.join(sprites, q["image"].split("-")[0] + ".png")), 70, 168, 400, 300)
    body += text(270, 560, 25, q["question"])
    opts = [q["option3"], q["option_correct"], q["option2"], q["option4"]]
    for i, o in enumerate(opts):
        y = 600 + i * 82
        good = answered and o == q["option_correct"]
        fill = "#43a047" if good else "#ffffff"
        body += '<g filter="url(#s)"><rect x="60" y="%d" width="420" height="64" rx="32" fill="%s"/></g>' % (y, fill)
        body += text(270, y + 43, 28, o, fill="#fff" if good else "#2d1b69")
        if good:
            body += ('<circle cx="440" cy="%d" r="20" fill="#fff"/><path d="M430 %d l7 7 l14 -15" fill="none" '
                     'stroke="#43a047" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                     % (y + 32, y + 32))
    return svg(W, H, body, defs)


def title_slide(logo, sub):
    defs = grad("bg", "#ff7a18", "#ff2d75", True)
    body = '<rect width="540" height="960" fill="url(#bg)"/>'
    body += "".join('<circle cx="%d" cy="%d" r="%d" fill="#fff" opacity="0.12"/>' % c
                    for c in ((80, 120, 140), (500, 820, 180), (470, 200, 60), (90, 760, 50)))
    body += image(data_uri(logo), 10, 320, 520, 150)
    for i, line in enumerate(sub):
        body += text(270, 540 + i * 46, 34, line, sw=6, stroke="#8a1c3c")
    return svg(540, 960, body, defs)


def cta_slide(coin, sprites, n):
    defs = grad("bg", "#00b4db", "#3a47d5", True) + grad("bt", "#ffe259", "#ffa751", True) + SHADOW
    body = '<rect width="540" height="960" fill="url(#bg)"/>'
    for i, key in enumerate(KEYS[k] for k in ("united-kingdom", "lion", "hamburger", "canada", "rocket", "kenya")):
        x, y = 40 + (i % 3) * 160, 120 + (i // 3) * 140
        body += '<g filter="url(#s)"><rect x="%d" y="%d" width="140" height="105" rx="12" fill="#fff"/></g>' % (x, y)
        body += image(data_uri(os.path.join(sprites, key + ".png")), x + 6, y + 5, 128, 96)
    body += image(data_uri(coin), 206, 430, 128, 128)
    body += text(270, 640, 52, "Play the", sw=10, stroke="#1a237e")
    body += text(270, 710, 52, "Picture Quiz!", sw=10, stroke="#1a237e")
    body += text(270, 770, 28, "%d+ questions \u00b7 free" % (n // 100 * 100), fill="#e3f2fd")
    body += ('<g filter="url(#s)"><rect x="150" y="810" width="240" height="80" rx="40" fill="url(#bt)" '
             'stroke="#fff" stroke-width="4"/></g>')
    body += text(270, 863, 38, "PLAY NOW", fill="#5d2e00")
    return svg(540, 960, body, defs)


def video(res, sprites, tmp, bank, sounds, streaming):
    qs = {}
    for q in bank["questions"]:  # the first question on a picture names it
        qs.setdefault(q["image"].split("-", 1)[1] + "|" + q["topic"], q)
    picks = [qs["japan|Flags of Asia and Oceania"], qs["giraffe|Animals"], qs["pizza|Food and Drink"]]
    slides = [(title_slide(os.path.join(res, "UI", "logo.png"), ["How well do you", "know the world?"]), 3.4, 0.45)]
    for q in picks:
        slides.append((question_slide(q, sprites, False), 1.7, 0.15))
        slides.append((question_slide(q, sprites, True), 1.2, 0.45))
    slides.append((cta_slide(os.path.join(res, "UI", "coin.png"), sprites, len(bank["questions"])), 3.6, 0))
    inputs, files = [], []
    for i, (s, dur, _) in enumerate(slides):
        p = os.path.join(tmp, "slide%d.png" % i)
        render(s, p, tmp, flatten=True)
        inputs += ["-loop", "1", "-framerate", str(FPS), "-t", "%.3f" % dur, "-i", p]
        files.append(p)
    chain, last, offset = [], "[0:v]", 0.0
    for i in range(1, len(slides)):
        offset += slides[i - 1][1] - slides[i - 1][2]
        out = "[v%d]" % i
        chain.append("%s[%d:v]xfade=transition=%s:duration=%.3f:offset=%.3f%s" % (
            last, i, "fade" if slides[i - 1][2] < 0.3 else "slideleft", slides[i - 1][2], offset, out))
        last = out
    total = offset + slides[-1][1]
    chain.append("%sformat=yuv420p[v]" % last)
    a = len(slides)
    chain.append("[%d:a]atrim=0:%.3f,afade=t=in:d=0.3,afade=t=out:st=%.3f:d=1.5[a]" % (a, total, total - 1.5))
    os.makedirs(streaming, exist_ok=True)
    out = os.path.join(streaming, "promo-ES.mp4")
    cmd = (["ffmpeg", "-y", "-loglevel", "error"] + inputs +
           ["-stream_loop", "1", "-i", os.path.join(sounds, "intro.ogg"),
            "-filter_complex", ";".join(chain), "-map", "[v]", "-map", "[a]",
            "-c:v", "libx264", "-preset", "medium", "-crf", "24", "-threads", "2", "-pix_fmt", "yuv420p",
            "-r", str(FPS), "-c:a", "aac", "-b:a", "96k", "-ac", "1", "-ar", "44100",
            "-movflags", "+faststart", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-t", "%.3f" % total, out])
    subprocess.run(cmd, check=True)
    return total


def main():
    res, build, streaming = sys.argv[1], sys.argv[2], sys.argv[3]
    tmp = os.path.join(build, "promo")
    os.makedirs(tmp, exist_ok=True)
    sprites = os.path.join(build, "sprites")
    with open(os.path.join(build, "pictures.json"), encoding="utf-8") as f:
        for p in json.load(f):
            KEYS.setdefault(p["slug"], p["key"])
    with open(os.path.join(res, "jsonData.json"), encoding="utf-8") as f:
        bank = json.load(f)
    n_flags = sum(1 for q in bank["questions"] if q["topic"].startswith("Flags of"))
    banners(res, sprites, tmp, len(bank["questions"]), n_flags)
    total = video(res, sprites, tmp, bank, os.path.join(res, "Sounds"), streaming)
    print("promo: banners + %.2f s video" % total)


if __name__ == "__main__":
    main()
