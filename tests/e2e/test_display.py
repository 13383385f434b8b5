"""The bar's face and its mouse on a real desktop: its bitmaps as the simulated desktop paints
them, the Stop menu below its button, dragging by the logo, minimizing."""

import os
import subprocess
import unittest

from bar_geometry import HEIGHT, LOGO_MIDDLE, MIDDLE_Y, MINMAX_WIDTH, STOP, Layout
from harness import BUILD, TIMEOUT, DesktopTest, Image, alarm_far_away

SIM_SHOT = os.path.join(BUILD, "tests", "sim_shot")

STOP_MENU = ["Exit Pellago", "----", "Exit Windows", "Restart Windows", "Reboot system"]


class SimulatedBar:
    """The bar painted from a settings file on the simulated desktop: its pixels and the
    rectangles its texts were drawn in (the simulated desktop draws no text)."""

    def __init__(self, workdir, ini):
        settings = os.path.join(workdir, "sim.ini")
        with open(settings, "wb") as file:
            file.write(ini.replace("\n", "\r\n").encode("latin-1"))
        png = os.path.join(workdir, "sim.png")
        done = subprocess.run([SIM_SHOT, settings, png], capture_output=True, check=True,
                              timeout=TIMEOUT)
        self.texts = []  # (text, rectangle) in the order they were drawn
        for line in done.stdout.decode().splitlines():
            text, rect = line.split("\t")[:2]
            self.texts.append((text, tuple(map(int, rect.split()))))
        self.text_rects = [rect for _, rect in self.texts]
        ppm = subprocess.run(["convert", png, "ppm:-"], capture_output=True, check=True,
                             timeout=TIMEOUT).stdout
        self.image = Image.from_ppm(ppm)

    def in_text(self, x, y):
        return any(left <= x < right and top <= y < bottom
                   for left, top, right, bottom in self.text_rects)


class BarPictures:
    def assert_painted_as_simulated(self, bar, ini):
        """The bar on the screen has the simulated desktop's pixels for the same settings
        everywhere but inside the rectangles its texts were drawn in."""
        simulated = SimulatedBar(self.workdir, ini)
        window = bar.window
        self.assertEqual((window["w"], window["h"]),
                         (simulated.image.width, simulated.image.height))
        shot = self.desktop.screenshot()
        left, top = window["x"], window["y"]
        differing = [(x, y) for y in range(window["h"]) for x in range(window["w"])
                     if not simulated.in_text(x, y)
                     and shot.pixel(left + x, top + y) != simulated.image.pixel(x, y)]
        self.assertFalse(differing, "%d pixels of the bar differ from the simulated desktop's, "
                                    "the first at %s" % (len(differing), differing[:8]))


class Dragging(BarPictures):
    def test_dragging_the_logo_moves_the_bar_and_its_place_is_kept(self):
        # Pointer steps from the logo's middle; the bar follows each before the next.
        # The pointer cannot leave the bar, so a step past its edge moves it only that far.
        ini = "[Settings]\nX=100\nY=50\nNumVScreens=5\n"
        cases = (("down and right", [(12, 4)] * 5, (160, 70)),
                 ("up and left", [(-6, -6)] * 4, (76, 26)),
                 ("past the left edge", [(-20, 0)], (92, 50)),
                 ("no move at all", [], None))
        for name, steps, moved_to in cases:
            with self.subTest(name):
                self.program.write_ini(ini)
                bar = self.start_bar()
                try:
                    bar.drag(100 + LOGO_MIDDLE, 50 + MIDDLE_Y, steps)
                    bar.refresh()
                    self.assertEqual((bar.window["x"], bar.window["y"]), moved_to or (100, 50))
                    self.assert_painted_as_simulated(bar, ini)
                    # The pointer is free again: it can leave the bar.
                    self.desktop.move(600, 600)
                    self.assertEqual(self.desktop.xdotool("getmouselocation", "--shell")
                                     .splitlines()[:2], ["X=600", "Y=600"])
                finally:
                    self.desktop.close_window(bar.id)
                    self.assertEqual(bar.wait_exit(), 0)
                saved = self.program.read_ini()
                if moved_to:
                    self.assertIn("\r\nX=%d\r\nY=%d\r\n" % moved_to, saved)
                    self.assertIn("\r\nNumVScreens=5\r\n", saved)
                else:
                    self.assertEqual(saved, ini.replace("\n", "\r\n"))


class Display(BarPictures):
    def test_bitmaps_are_those_of_the_simulated_desktop(self):
        # Every kind of bitmap: pad, clock with the bell, four screens, drop targets, a
        # single-program button with its marker, a button with a menu, minimize.
        ini = ("[Settings]\nX=100\nY=50\nNumVScreens=4\nAlarmTime=%s\n"
               "[Launch Item 0]\nTitle=Tools;\nClock=xclock;\n"
               "[Launch Item 1]\nTitle=Editors;\nOne=xterm;\nTwo=xterm;\n" % alarm_far_away())
        bar = self.start_bar(ini=ini)
        bar.sync()
        self.assert_painted_as_simulated(bar, ini)

    def test_minimize_button_narrows_the_bar_and_widens_it_again(self):
        bar = self.start_bar()
        x, y = bar.window["x"], bar.window["y"]
        # The button is the last pixels of the bar, first and last column alike; the right
        # button works on it too.
        full, minimized = Layout().width, Layout.minimized().width
        for column, button, width, painted_as in ((full - MINMAX_WIDTH, 1, minimized,
                                                   "Minimized=1"),
                                                  (minimized - 1, 3, full, "Minimized=0")):
            with self.subTest(width=width):
                self.desktop.click(x + column, y + MIDDLE_Y, button=button)
                bar.sync()
                bar.refresh()
                self.assertEqual((bar.window["x"], bar.window["y"], bar.window["w"]),
                                 (x, y, width))
                self.assert_painted_as_simulated(bar, "[Settings]\n%s\n" % painted_as)
        # Minimizing is no change to save.
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0)
        self.assertFalse(self.program.ini_exists())

    def test_stop_opens_its_menu_below_the_button_and_exit_ends_the_bar(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=50\n")
        self.desktop.click(*bar.at(Layout.pad_middle(STOP)))
        menu, items = bar.wait_menu()
        self.assertEqual(items, STOP_MENU)
        self.assertEqual((menu["x"], menu["y"]), (100 + Layout.pad_button(STOP), 50 + HEIGHT))
        # A click on the first item, as a user picks it.
        self.desktop.click(menu["x"] + 20, menu["y"] + 10)
        self.assertEqual(bar.wait_exit(), 0)
        self.assertEqual(bar.output(), "")
        self.assertEqual(self.program.read_ini(), "[Settings]\r\nX=100\r\nY=50\r\n")


class WithoutWindowManager(Display, Dragging, DesktopTest):
    pass


class DragUnderOpenbox(Dragging, DesktopTest):
    window_manager = True


if __name__ == "__main__":
    unittest.main()
