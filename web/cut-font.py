#!/usr/bin/python3
"""Cuts the page's font down to the glyphs the screens can show, as WOFF:

    SOURCE_DATE_EPOCH=SECONDS cut-font.py FONT GLYPHS OUTPUT

The font is dated SOURCE_DATE_EPOCH (head.modified), not the moment it is cut, so that two cuts
give the same bytes.
GLYPHS lists the code points, one U+XXXX a line. The strokes of the box-drawing and block glyphs
that reach the top or the bottom of the line are lengthened beyond it. The terminal clips every
row of cells at its edges, so they still end there; but however the browser rounds the line
box and the baseline to pixels, they now always reach those edges, and the rules of one row meet
those of the next with no seam between them. The strokes that reach the sides of a cell are
lengthened a little too, so that a rule runs on from cell to cell however the browser places
the cells between pixels; they reach less than a pixel into the next cell.
"""
import os
import sys

from fontTools import subset
from fontTools.misc import timeTools
from fontTools.ttLib import TTFont

BOX_DRAWING_AND_BLOCKS = range(0x2500, 0x25A0)
# A seventh of an em up and down: more than a pixel at any font size the page uses. A twentieth
# of an em to the sides.
LENGTHENING = 300
SIDEWAYS = 100


def lengthen_edge_strokes(font):
    glyphs = font["glyf"]
    full_block = glyphs[font.getBestCmap()[0x2588]]
    top = max(full_block.yMax, font["hhea"].ascent)
    bottom = min(full_block.yMin, font["hhea"].descent)
    left = min(full_block.xMin, 0)
    right = max(full_block.xMax, font["hmtx"][font.getBestCmap()[0x2588]][0])
    for code, name in font.getBestCmap().items():
        glyph = glyphs[name]
        if code not in BOX_DRAWING_AND_BLOCKS or glyph.isComposite() or glyph.numberOfContours <= 0:
            continue
        coordinates = glyph.coordinates
        for i, (x, y) in enumerate(coordinates):
            if y >= top:
                y += LENGTHENING
            elif y <= bottom:
                y -= LENGTHENING
            if x >= right:
                x += SIDEWAYS
            elif x <= left:
                x -= SIDEWAYS
            coordinates[i] = (x, y)
        glyph.recalcBounds(glyphs)
        # The left side bearing is where a glyph's leftmost point stands from its origin; left
        # as it was, the lengthened glyph would be drawn that much further right.
        advance, _ = font["hmtx"][name]
        font["hmtx"][name] = (advance, glyph.xMin)


def rename(font):
    # A changed font goes by a name of its own; its copyright and licence notices stay.
    names = font["name"]
    for name_id, value in ((1, "Series Mono"), (3, "Series Mono cut for the page"),
                           (4, "Series Mono"), (6, "SeriesMono"), (16, "Series Mono")):
        names.removeNames(nameID=name_id)
        names.setName(value, name_id, 3, 1, 0x409)
        names.setName(value, name_id, 1, 0, 0)


def main(source, glyph_list, output):
    with open(glyph_list) as lines:
        unicodes = sorted({int(line.strip()[2:], 16) for line in lines if line.strip()})
    options = subset.Options()
    options.flavor = "woff"
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []
    options.drop_tables += ["FFTM"]
    options.name_IDs = ["*"]  # the licence (13, 14) with the rest
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    lengthen_edge_strokes(font)
    rename(font)
    font["head"].modified = int(os.environ["SOURCE_DATE_EPOCH"]) - timeTools.epoch_diff
    font.flavor = "woff"
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4 or not os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        sys.exit("usage: SOURCE_DATE_EPOCH=SECONDS cut-font.py FONT GLYPHS OUTPUT")
    main(*sys.argv[1:])
