"""The bar on a high-density screen: at a whole scale from PELLAGO_SCALE or Xft.dpi the bar is
that many times its size, its bitmaps doubled pixel by pixel, and its clicks, menus, drags and
dialogs scaled with it, while the settings file keeps the logical sizes and the screen place.
Each test runs on a bare X server and again under openbox."""

import unittest

from harness import DesktopTest, Dialog
from test_display import SimulatedBar

BAR_WIDTH = 238  # three screens, all sections, no launch lists
CONTROL_BUTTON_X = 40  # within the Control button, bar x 32 to 47
CONTROL_PAD = 103  # the Preferences dialog's first control
INI = "[Settings]\nX=20\nY=1\n"


class Scale:
    def stop_bar(self, bar):
        self.desktop.close_window(bar.id)
        self.assertEqual(bar.wait_exit(), 0)

    def set_xft_dpi(self, dpi):
        """Sets Xft.dpi in the root's resources as a desktop does, or removes them all."""
        if dpi is None:
            self.desktop.run("xprop", "-root", "-remove", "RESOURCE_MANAGER")
        else:
            self.desktop.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                             "RESOURCE_MANAGER", "Xft.dpi:\t%s\n" % dpi)

    def test_at_scale_two_the_bar_is_the_simulated_one_with_every_pixel_doubled(self):
        bar = self.start_bar(INI, env=self.desktop.env(PELLAGO_SCALE="2"))
        window = bar.window
        self.assertEqual((window["x"], window["y"], window["w"], window["h"]),
                         (20, 1, 2 * BAR_WIDTH, 36))
        simulated = SimulatedBar(self.workdir, INI)
        bar.sync()  # painted whole
        shot = self.desktop.screenshot()
        differing = [(x, y) for y in range(36) for x in range(2 * BAR_WIDTH)
                     if not simulated.in_text(x // 2, y // 2)
                     and shot.pixel(20 + x, 1 + y) != simulated.image.pixel(x // 2, y // 2)]
        self.assertFalse(differing, "%d pixels differ from the simulated bar's doubled, the "
                                    "first at %s" % (len(differing), differing[:8]))
        # The clock's text is drawn at twice its size: its dark digits, about 7 pixels high
        # at scale 1, are about twice as high.
        clock = [y for y in range(36) for x in range(2 * 64, 2 * 124)
                 if sum(shot.pixel(20 + x, 1 + y)) < 3 * 64]
        self.assertGreater(max(clock) - min(clock), 11)
        self.stop_bar(bar)

    def test_at_scale_two_clicks_menus_and_drags_are_scaled_and_the_place_is_stored(self):
        bar = self.start_bar(INI, env=self.desktop.env(PELLAGO_SCALE="2"))
        self.desktop.click(20 + 2 * CONTROL_BUTTON_X, 1 + 18)
        menu, items = bar.wait_menu()
        self.assertIn("Preferences...", items)
        # Under the Control button (32 in, at the bar's bottom), at twice the size.
        self.assertEqual((menu["x"], menu["y"]), (20 + 2 * 32, 1 + 36))
        self.desktop.key("Escape")
        self.desktop.wait_gone(menu["id"])
        # The bar follows the pointer pixel for pixel.
        bar.drag(20 + 16, 1 + 18, [(12, 4)] * 5)
        window = bar.refresh()
        self.assertEqual((window["x"], window["y"], window["w"], window["h"]),
                         (80, 21, 2 * BAR_WIDTH, 36))
        self.stop_bar(bar)
        saved = self.program.read_ini()
        self.assertIn("\r\nX=80\r\nY=21\r\n", saved)
        # At scale 1 the bar stands at the same place at its own height.
        bar = self.start_bar()
        window = bar.window
        self.assertEqual((window["x"], window["y"], window["h"]), (80, 21, 18))
        self.stop_bar(bar)

    def test_the_scale_is_pellago_scale_when_valid_else_xft_dpi_over_96(self):
        cases = (
            ("2", None, 2, False),
            ("3", "96", 3, False),
            ("1", "192", 1, False),
            (None, "192", 2, False),
            (None, "144", 2, False),
            (None, "120", 1, False),
            ("", "192", 2, False),
            ("abc", None, 1, True),
            ("0", "192", 2, True),
            ("100", None, 1, True),
        )
        for setting, dpi, scale, complained in cases:
            with self.subTest(setting=setting, dpi=dpi):
                self.set_xft_dpi(dpi)
                env = {} if setting is None else {"PELLAGO_SCALE": setting}
                bar = self.start_bar(INI, env=self.desktop.env(**env))
                try:
                    window = bar.window
                    self.assertEqual((window["w"], window["h"]), (scale * BAR_WIDTH, scale * 18))
                finally:
                    self.stop_bar(bar)
                self.assertEqual("PELLAGO_SCALE=" in bar.output(), complained, bar.output())
                self.assertEqual(self.program.read_ini(), INI.replace("\n", "\r\n"))

    def test_dialogs_are_twice_the_size_at_scale_two(self):
        sizes = {}
        for scale in (1, 2):
            bar = self.start_bar(INI, env=self.desktop.env(PELLAGO_SCALE=str(scale)))
            self.desktop.click(20 + scale * CONTROL_BUTTON_X, 1 + 9 * scale)
            _, items = bar.wait_menu()
            entries = [item for item in items if item != "----"]
            self.desktop.key(*["Down"] * (entries.index("Preferences...") + 1), "Return")
            dialog = Dialog.wait(bar, "Pellago Preferences")
            control = dialog.control(CONTROL_PAD)
            sizes[scale] = (dialog.window["w"], dialog.window["h"], control["w"], control["h"])
            self.desktop.key("Escape")
            self.desktop.wait_gone(dialog.id)
            self.stop_bar(bar)
        for one, two in zip(sizes[1], sizes[2]):
            self.assertTrue(1.8 * one <= two <= 2.2 * one, sizes)


class WithoutWindowManager(Scale, DesktopTest):
    pass


class UnderOpenbox(Scale, DesktopTest):
    window_manager = True


if __name__ == "__main__":
    unittest.main()
