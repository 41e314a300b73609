"""What the e2e tests expect to see of waldci: where its windows stand, the
example's result lines in their font, and the entry fields of the stored
layout; and the check of the result lines drawn on the screen."""

from desktop import Rect
from program_on_x import ProgramOnX
from screen_reading import text_width
from waldci_ui import RESULT_LINE_LEFT, RESULT_LINE_TOPS

# The stored places and outer sizes, frame included.
MAIN_WINDOW_FRAME = Rect(67, 117, 830, 300)
DATA_ENTRY_FRAME = Rect(130, 117, 815, 600)

# The window's example, 200 and 56 at 95 %: the five lines it must show.
EXAMPLE_LINES = (
    "Confidence level is: 95 %",
    "Confidence interval is: (  21.78%  ;    34.22% )",
    "The reliability is   6.22%",
    "Sample proportion is   28.00%",
    "Sample proportion plus or minus the reliability gives the confidence interval",
)

# The result lines' font: 12 points bold, that is a character height (em) of
# 16 pixels at 96 pixels per inch and 20 at 120. Its white cell is the
# font's full character cell, ascent plus descent of Liberation Sans Bold
# rounded to pixels: 14 + 3 at 16 pixels, 18 + 4 at 20.
LINE_FONT = {96: {"em": 16, "cell": 17}, 120: {"em": 20, "cell": 22}}

# The sample-size field in the stored layout (left, top, width, height), and
# the frame the style draws inside it: the field's white inside is inset 1
# pixel at the sides and 2 at top and bottom.
SAMPLE_FIELD = Rect(424, 400, 121, 21)
FIELD_FRAME = (1, 2)


def mul_div(a, b, c):
    """a * b / c rounded to the nearest whole number, halves away from zero."""
    return (2 * a * b + c) // (2 * c)


def field_inside(field, numerator=1, denominator=1):
    """The white inside of an entry field placed by the layout, its position
    and width scaled by numerator/denominator and its height kept."""
    side, top = FIELD_FRAME
    return Rect(mul_div(field.x, numerator, denominator) + side,
                mul_div(field.y, numerator, denominator) + top,
                mul_div(field.width, numerator, denominator) - 2 * side,
                field.height - 2 * top)


class WaldciTest(ProgramOnX):
    def assert_result_lines(self, bands, dpi, window_client_width):
        """Five bands at x = 100, y = 15 ... 135, as high as the font's cell,
        as wide as their text (cut at the right edge of the visible area),
        each with black text on it."""
        font = LINE_FONT[dpi]
        for band, top, text in zip(bands, RESULT_LINE_TOPS, EXAMPLE_LINES):
            self.note(f"band of {text[:24]!r}", band)
            with self.subTest(line=text):
                self.assertIsNotNone(band, "no white band")
                self.assertEqual((band.left, band.top), (RESULT_LINE_LEFT, top))
                self.assertEqual(band.height, font["cell"])
                expected = min(text_width(text, font["em"]), window_client_width - RESULT_LINE_LEFT)
                self.assertAlmostEqual(band.width, expected, delta=2,
                                       msg=f"band width {band.width}, text {expected:.1f} wide")
                self.assertGreater(band.ink, band.width, "no text on the band")
