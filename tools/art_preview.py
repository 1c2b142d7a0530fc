#!/usr/bin/env python3
"""Checks the game's SVG sprites and draws contact sheets of them.

The game rasterises sprites with SDL2_image's nanosvg, which reads only plain shapes, paths,
gradients, strokes and opacity. This script refuses anything outside that (text, filters, masks,
CSS, <use>, images), a document without an explicit width, height and matching viewBox, and
gradients in bounding-box units, which nanosvg draws wrongly. Then it lays every sprite of a
folder out on one sheet and renders it with rsvg-convert (Debian: librsvg2-bin).

  tools/art_preview.py                      # check assets/art/{ui,hud,home,fx}, sheets in /tmp/art-preview
  tools/art_preview.py --check-only hud fx  # just the checks, for some folders
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'art')
SVG_NS = '{http://www.w3.org/2000/svg}'
ALLOWED = {'svg', 'g', 'path', 'rect', 'circle', 'ellipse', 'line', 'polyline', 'polygon', 'defs',
           'linearGradient', 'radialGradient', 'stop'}


def number(text):
    m = re.fullmatch(r'\s*([0-9.]+)\s*(px)?\s*', text or '')
    return float(m.group(1)) if m else None


def check(path):
    """The problems of one file, as readable lines."""
    problems = []
    raw = open(path, encoding='utf-8').read()
    for comment in re.findall(r'<!--(.*?)-->', raw, re.S):
        if '>' in comment:
            problems.append("a comment holds '>', which ends nanosvg's reading of it early")
    try:
        root = ET.fromstring(raw)
    except ET.ParseError as e:
        return [f'not well-formed XML: {e}']
    if root.tag != SVG_NS + 'svg':
        return ['the root element is not <svg> in the SVG namespace']
    w, h = number(root.get('width')), number(root.get('height'))
    if not w or not h:
        problems.append('no explicit width and height')
    box = (root.get('viewBox') or '').replace(',', ' ').split()
    if len(box) != 4 or [float(v) for v in box] != [0, 0, w, h]:
        problems.append(f'viewBox "{root.get("viewBox")}" is not "0 0 width height"')
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, '')
        if tag not in ALLOWED:
            problems.append(f'<{tag}> is outside what the game draws')
        for attr in ('class', 'filter', 'mask', 'clip-path'):
            if el.get(attr) is not None:
                problems.append(f'<{tag} {attr}=...> is ignored by the game')
        if tag.endswith('Gradient') and el.get('gradientUnits') != 'userSpaceOnUse':
            coords = [el.get(a) for a in ('x1', 'y1', 'x2', 'y2', 'cx', 'cy', 'r') if el.get(a) is not None]
            if any(not c.strip().endswith('%') for c in coords):
                problems.append(f'<{tag} id="{el.get("id")}"> uses bounding-box units without percentages')
    return problems


def sprites(folders):
    for folder in folders:
        base = os.path.join(ART, folder)
        for dirpath, _, files in os.walk(base):
            for f in sorted(files):
                if f.endswith('.svg'):
                    full = os.path.join(dirpath, f)
                    yield os.path.relpath(full, ART)[:-4], full


def sheet(name, entries, out_dir, cell=220, cols=6):
    """One SVG page holding every sprite as a nested <svg>, rendered to PNG."""
    rows = (len(entries) + cols - 1) // cols
    label = 30
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell}" height="{rows * (cell + label)}">',
             '<rect width="100%" height="100%" fill="#FAFAFA"/>']
    for i, (sprite, path) in enumerate(entries):
        x, y = (i % cols) * cell, (i // cols) * (cell + label)
        for cy in range(0, cell, 20):
            for cx in range(0, cell, 20):
                shade = '#C8C8D2' if (cx + cy) // 20 % 2 == 0 else '#9696A5'
                parts.append(f'<rect x="{x + cx}" y="{y + cy}" width="20" height="20" fill="{shade}"/>')
        text = open(path, encoding='utf-8').read()
        text = re.sub(r'<\?xml.*?\?>', '', text)
        # ids must stay unique on the page
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="s{i}_{m.group(1)}"', text)
        text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#s{i}_{m.group(1)})', text)
        text = re.sub(r'<svg\b[^>]*?(viewBox="[^"]*")[^>]*>',
                      lambda m: f'<svg x="{x + 6}" y="{y + 6}" width="{cell - 12}" height="{cell - 12}" {m.group(1)}>',
                      text, count=1)
        parts.append(text)
        parts.append(f'<text x="{x + 4}" y="{y + cell + 20}" font-family="DejaVu Sans" font-size="15" '
                     f'fill="#14141E">{html.escape(sprite)}</text>')
    parts.append('</svg>')
    page = os.path.join(out_dir, f'{name}.svg')
    with open(page, 'w', encoding='utf-8') as f:
        f.write('\n'.join(parts))
    png = os.path.join(out_dir, f'{name}.png')
    subprocess.run(['rsvg-convert', '-o', png, page], check=True)
    return png


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('folders', nargs='*', default=['ui', 'hud', 'home', 'fx'], help='folders under assets/art')
    parser.add_argument('--check-only', action='store_true', help='no sheets')
    parser.add_argument('--out', default='/tmp/art-preview', help='where the sheets go')
    args = parser.parse_args()

    failed = 0
    by_folder = {}
    for sprite, path in sprites(args.folders):
        for p in check(path):
            print(f'{sprite}: {p}')
            failed += 1
        by_folder.setdefault(sprite.split('/')[0], []).append((sprite, path))
    count = sum(len(v) for v in by_folder.values())
    print(f'{count} sprites checked, {failed} problems')
    if args.check_only or failed:
        return 1 if failed else 0
    if not shutil.which('rsvg-convert'):
        print('rsvg-convert is missing: apt-get install librsvg2-bin', file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for folder, entries in sorted(by_folder.items()):
        print(sheet(folder, entries, args.out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
