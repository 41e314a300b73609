"""Reading what the screen shows of waldci's windows: white rectangles, scroll
bars, and how wide a text is in the result lines' font."""

import subprocess

from time_scale import scaled
from waldci_ui import WHITE
from desktop import Rect


def white_rectangles(image, top=0, min_height=5):
    """Plain white rectangles at least 20 pixels wide and `min_height` high,
    from row `top` down: rows with the same white span, one after the other."""
    pixels = image.load()
    width, height = image.size
    open_spans, found = {}, []
    for y in range(top, height + 1):
        spans = set()
        x = 0
        while y < height and x < width:
            if pixels[x, y] == WHITE:
                start = x
                while x < width and pixels[x, y] == WHITE:
                    x += 1
                if x - start >= 20:
                    spans.add((start, x))
            else:
                x += 1
        for span in list(open_spans):
            if span not in spans:
                first = open_spans.pop(span)
                if y - first >= min_height:
                    found.append(Rect(span[0], first, span[1] - span[0], y - first))
        for span in spans:
            open_spans.setdefault(span, y)
    return sorted(found, key=lambda rect: (rect.y, rect.x))


def white_bands(image, height):
    """The bounding boxes of the runs of rows above `height` that hold white
    pixels, top to bottom: the result lines' white bands, as far as they
    stand apart."""
    pixels = image.load()
    bands, top, left, right = [], None, None, None
    for y in range(min(height, image.height) + 1):
        columns = [x for x in range(image.width) if y < min(height, image.height) and pixels[x, y] == WHITE]
        if columns:
            top = y if top is None else top
            left = columns[0] if left is None else min(left, columns[0])
            right = columns[-1] if right is None else max(right, columns[-1])
        elif top is not None:
            bands.append(Rect(left, top, right + 1 - left, y - top))
            top = left = right = None
    return bands


def scroll_bar_edges(image, reach=24):
    """The edges of a client area that carry a scroll bar: 'right' when a
    column near the right edge is almost nowhere the face colour over the
    height of the area, as the groove and handle of a vertical bar are not,
    'bottom' likewise for a row near the bottom edge. Text and controls leave
    the face showing between them."""
    pixels = image.load()
    width, height = image.size
    face = pixels[5, 5]

    def covered(points):
        return sum(1 for point in points if pixels[point] != face) >= 0.9 * len(points)

    edges = set()
    if any(covered([(x, y) for y in range(height)]) for x in range(width - reach, width)):
        edges.add("right")
    if any(covered([(x, y) for x in range(width)]) for y in range(height - reach, height)):
        edges.add("bottom")
    return edges


def font_file(pattern):
    return subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True,
                          text=True, check=True, timeout=scaled(30)).stdout


def text_width(text, em, style="bold"):
    """The advance width in pixels of `text` in Liberation Sans of `style`,
    bold as the result lines are."""
    from PIL import ImageFont

    return ImageFont.truetype(font_file(f"Liberation Sans:{style}"), em).getlength(text)
