#!/usr/bin/env python3
"""Renders every question picture and packs them into padded, quantised sprite sheets."""
import json
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
CONVERT = "/usr/bin/convert"  # a stand-in "convert" may shadow ImageMagick on PATH
SW, SH = 512, 384             # sprite size
# Extruded border against bleeding when filtering. Side by side the sprites
# need none: every flag ends in its frame and every other picture in clear
# pixels, so a neighbour's edge is the same; that fits four in a row.
PAD_X, PAD_Y = 0, 2
CELL_W, CELL_H = SW + 2 * PAD_X, SH + 2 * PAD_Y
MAX = 2048
COLS = MAX // CELL_W
ROWS = MAX // CELL_H
EMOJI = 352
FRAME = "#1B1F3B"             # thin edge around every flag; also the outline of country shapes
FRAME_PX = 2
SHAPE_MARGIN = 28
JOBS = min(os.cpu_count() or 2, 4)


def run(cmd, **kw):
    subprocess.run(cmd, check=True, **kw)


NO_DATE = ["-define", "png:exclude-chunks=date,time"]


def render(p, sprite_dir):
    src = os.path.join(HERE, p["src"])
    dst = os.path.join(sprite_dir, p["key"] + ".png")
    if p["kind"] == "flag" and p.get("shaped"):
        # Not a rectangle (Nepal): its own outline, centred in the box.
        png = subprocess.run(["rsvg-convert", "-w", str(SW * 2), "-h", str(SH * 2), src],
                             check=True, stdout=subprocess.PIPE).stdout
        inner = "%dx%d" % (SW - 2 * SHAPE_MARGIN, SH - 2 * SHAPE_MARGIN)
        run([CONVERT, "png:-", "-trim", "+repage", "-resize", inner, "-background", "none", "-gravity", "center",
             "-extent", "%dx%d" % (SW, SH),
             "(", "+clone", "-alpha", "extract", "-morphology", "Dilate", "Disk:%d" % FRAME_PX,
             "-background", FRAME, "-alpha", "shape", ")", "+swap", "-compose", "over", "-composite"]
            + NO_DATE + ["PNG32:" + dst], input=png)
    elif p["kind"] == "flag":
        # Opaque: a stripe edge that falls between pixels keeps its blended
        # colour instead of a see-through seam; then the frame.
        png = subprocess.run(["rsvg-convert", "-w", str(SW), "-h", str(SH), src],
                             check=True, stdout=subprocess.PIPE).stdout
        run([CONVERT, "png:-", "-alpha", "opaque", "-shave", "%dx%d" % (FRAME_PX, FRAME_PX),
             "-bordercolor", FRAME, "-border", "%dx%d" % (FRAME_PX, FRAME_PX)]
            + NO_DATE + ["PNG32:" + dst], input=png)
    elif p["kind"] == "shape":
        png = subprocess.run(["rsvg-convert", "-w", str(SW), "-h", str(SH), src],
                             check=True, stdout=subprocess.PIPE).stdout
        run([CONVERT, "png:-"] + NO_DATE + ["PNG32:" + dst], input=png)
    else:
        png = subprocess.run(["rsvg-convert", "-w", str(EMOJI), "-h", str(EMOJI), src],
                             check=True, stdout=subprocess.PIPE).stdout
        run([CONVERT, "png:-", "-background", "none", "-gravity", "center", "-extent", "%dx%d" % (SW, SH),
             "-define", "png:exclude-chunks=date,time", dst], input=png)
    return dst


def split(items):
    n = max(1, math.ceil(len(items) / (COLS * ROWS)))
    per = math.ceil(len(items) / n)
    return [items[i:i + per] for i in range(0, len(items), per)]


def build_sheet(name, items, sprite_dir, atlas_dir, tmp_dir):
    cols = min(COLS, len(items))
    rows = math.ceil(len(items) / cols)
    w, h = cols * CELL_W, rows * CELL_H
    cmd = [CONVERT, "-size", "%dx%d" % (w, h), "xc:none", "-compose", "copy"]
    sprites = []
    for i, p in enumerate(items):
        cx, cy = (i % cols) * CELL_W, (i // cols) * CELL_H
        cmd += ["(", os.path.join(sprite_dir, p["key"] + ".png"),
                "-set", "option:distort:viewport", "%dx%d-%d-%d" % (CELL_W, CELL_H, PAD_X, PAD_Y),
                "-virtual-pixel", "Edge", "-filter", "point", "-distort", "SRT", "0", "+repage", ")",
                "-geometry", "+%d+%d" % (cx, cy), "-composite"]
        sprites.append({"name": p["key"], "x": cx + PAD_X, "y": cy + PAD_Y, "w": SW, "h": SH})
    raw = os.path.join(tmp_dir, name + ".png")
    cmd += ["-define", "png:exclude-chunks=date,time", "PNG32:" + raw]
    run(cmd)
    out = os.path.join(atlas_dir, name + ".png")
    r = subprocess.run(["pngquant", "--quality=80-95", "--speed", "3", "--strip", "--force",
                        "--output", out, raw])
    if r.returncode == 99:  # quality floor not reachable: keep the lossless sheet
        os.replace(raw, out)
    elif r.returncode != 0:
        raise SystemExit("pngquant failed on " + name)
    with open(os.path.join(atlas_dir, name + ".json"), "w", encoding="utf-8", newline="\n") as f:
        f.write('{"image": "%s.png", "sprites": [\n' % name)
        f.write(",\n".join("  " + json.dumps(s) for s in sprites))
        f.write("\n]}\n")
    return name, sprites, os.path.getsize(out)


def main():
    build_dir, res_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(build_dir, "pictures.json"), encoding="utf-8") as f:
        pictures = json.load(f)
    sprite_dir = os.path.join(build_dir, "sprites")
    tmp_dir = os.path.join(build_dir, "sheets")
    atlas_dir = os.path.join(res_dir, "Atlas")
    for d in (sprite_dir, tmp_dir, atlas_dir):
        os.makedirs(d, exist_ok=True)
    for old in os.listdir(atlas_dir):
        os.remove(os.path.join(atlas_dir, old))

    with ThreadPoolExecutor(JOBS) as ex:
        list(ex.map(lambda p: render(p, sprite_dir), pictures))

    groups = {}
    for p in pictures:
        groups.setdefault(p["sheet"], []).append(p)
    jobs = []
    for base, items in groups.items():
        for i, chunk in enumerate(split(items)):
            jobs.append(("%s_%d" % (base, i + 1), chunk))
    with ThreadPoolExecutor(JOBS) as ex:
        results = list(ex.map(lambda j: build_sheet(j[0], j[1], sprite_dir, atlas_dir, tmp_dir), jobs))

    mapping = {}
    total = 0
    for name, sprites, size in results:
        total += size
        for s in sprites:
            mapping[s["name"]] = name + ".png"
        print("  %-22s %3d sprites %7d bytes" % (name, len(sprites), size))
    lines = ['  "%s": {"sprite": ["%s", "%s"]}' % (k, k, mapping[k]) for k in sorted(mapping, key=int)]
    with open(os.path.join(res_dir, "Atlas_Mapping.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    print("atlas: %d sheets, %d sprites, %d bytes" % (len(results), len(mapping), total))


if __name__ == "__main__":
    main()
