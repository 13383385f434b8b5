"""The bar's texts on a real desktop fit their places: the clock's time beside the alarm bell
and inside the clock face, a launch label within its button's face, the label of a one-program
list beside its rocket, at each whole scale; a large font size is clipped within each section.
The texts are read back from a screenshot by tesseract's OCR, the clock set by libfaketime."""

import glob
import re
import subprocess
import unittest

from bar_geometry import Layout
from harness import TIMEOUT, DesktopTest, read_text
from test_display import SimulatedBar

LIBFAKETIME = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") or [None])[0]
# An alarm that cannot ring at the times the clock is set to.
INI = ("[Settings]\nX=0\nY=0\nAlarmTime= 4:00\nFontSize=%d\n"
       "[Launch Item 0]\nTitle=Accessories;\nEditor=mousepad;\nFiles=pcmanfm;\n"
       "[Launch Item 1]\nTitle=Terminal;\nTerminal=xterm;\n")
LAYOUT = Layout(lists=2)
# The alarm bell and the rocket of the one-program list: left, top, width, height.
MARKERS = ((LAYOUT.clock_start + 2, 6, 6, 6), (LAYOUT.launch_button(1) + 1, 3, 8, 12))
DARK = 3 * 48  # the sum of red, green and blue below which a pixel is ink, not a bevel


def ppm(image, left, top, right, bottom):
    """A rectangle of a screenshot as a PPM image."""
    rows = [image.rgb[(y * image.width + left) * 3:(y * image.width + right) * 3]
            for y in range(top, bottom)]
    return b"P6\n%d %d\n255\n" % (right - left, bottom - top) + b"".join(rows)


class Texts(DesktopTest):
    window_manager = True

    def start_at(self, clock, scale, font_size=12):
        env = self.desktop.env(PELLAGO_SCALE=str(scale), LD_PRELOAD=LIBFAKETIME,
                               FAKETIME="@2026-12-25 " + clock,
                               FAKETIME_DONT_FAKE_MONOTONIC="1")
        ini = INI % font_size
        bar = self.start_bar(ini, env=env)
        bar.sync()
        return bar, SimulatedBar(self.workdir, ini), self.desktop.screenshot()

    def stop(self, bar):
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0)

    def assert_bitmaps_untouched(self, shot, simulated, scale):
        """Outside the rectangles the bar's texts are drawn in, and in the bell and the rocket
        whatever those rectangles are, every pixel is the simulated bar's, enlarged: no text
        runs over a bell, a rocket, a bevel or the next section."""
        def kept(x, y):
            return not simulated.in_text(x, y) or any(
                left <= x < left + w and top <= y < top + h for left, top, w, h in MARKERS)
        differing = [(x, y) for y in range(18 * scale)
                     for x in range(simulated.image.width * scale)
                     if kept(x // scale, y // scale)
                     and shot.pixel(x, y) != simulated.image.pixel(x // scale, y // scale)]
        self.assertFalse(differing, "%d pixels differ from the simulated bar, the first at %s"
                         % (len(differing), differing[:8]))

    def read(self, shot, rect, scale):
        """The text tesseract reads in a rectangle of the bar, enlarged to four times the bar's
        own pixels."""
        left, top, right, bottom = (value * scale for value in rect)
        enlarged = subprocess.run(
            ["convert", "ppm:-", "-colorspace", "Gray", "-filter", "Catrom", "-resize",
             "%d%%" % (400 // scale), "-bordercolor", "white", "-border", "20", "png:-"],
            input=ppm(shot, left, top, right, bottom), capture_output=True, check=True,
            timeout=TIMEOUT).stdout
        return read_text(enlarged, "--psm", "7").strip()

    def ink_columns(self, shot, rect, scale):
        left, top, right, bottom = (value * scale for value in rect)
        return sorted({x for x in range(left, right) for y in range(top, bottom)
                       if sum(shot.pixel(x, y)) < DARK})

    @unittest.skipUnless(LIBFAKETIME, "libfaketime is not installed")
    def test_the_widest_times_and_the_labels_fit_at_each_scale(self):
        for clock, scale in (("10:58:00", 1), ("12:59:00", 1), ("10:58:00", 2),
                             ("12:59:00", 3)):
            with self.subTest(clock=clock, scale=scale):
                bar, simulated, shot = self.start_at(clock, scale)
                try:
                    self.assert_bitmaps_untouched(shot, simulated, scale)
                    (_, clock_rect), (_, accessories), (_, terminal) = simulated.texts
                    self.assertRegex(self.read(shot, clock_rect, scale),
                                     "^" + re.escape(clock[:6]) + r"\d\d$")
                    # The whole time is inside: its ink keeps off both edges.
                    ink = self.ink_columns(shot, clock_rect, scale)
                    self.assertGreater(ink[0], clock_rect[0] * scale)
                    self.assertLess(ink[-1], clock_rect[2] * scale - 1)
                    self.assertEqual(self.read(shot, accessories, scale), "Accessories")
                    self.assertEqual(self.read(shot, terminal, scale), "Terminal")
                finally:
                    self.stop(bar)

    @unittest.skipUnless(LIBFAKETIME, "libfaketime is not installed")
    def test_a_large_font_size_is_clipped_within_each_section(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                bar, simulated, shot = self.start_at("10:58:00", scale, font_size=40)
                try:
                    self.assert_bitmaps_untouched(shot, simulated, scale)
                    # The tops of the large digits show; the labels' lower case letters start
                    # below the bar, as text put at the top of its rectangle does.
                    _, clock_rect = simulated.texts[0]
                    self.assertTrue(self.ink_columns(shot, clock_rect, scale))
                finally:
                    self.stop(bar)


if __name__ == "__main__":
    unittest.main()
