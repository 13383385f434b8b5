"""The bar on a headless sway: its layer surface at its place on the output the place falls
on, the strip it reserves at an output's edge, its layer, the drag of the logo, its scale, and
pointer input; pictures are checked against the bar's own pixels."""

import os
import signal
import unittest

import bar_geometry
from bar_geometry import DEFAULT_X, DEFAULT_Y, HEIGHT, LOGO_MIDDLE, LOGO_WIDTH, Layout
import wayland_harness
from wayland_harness import Output, WaylandTest, ini_value

BAR = Layout()


def enlarged(region, factor):
    """A list of rows of pixels, each pixel a factor x factor block."""
    return [[pixel for pixel in row for _ in range(factor)] for row in region for _ in range(factor)]


def wait_for(take, good):
    """Takes answers (screenshots) until one is good, and returns it."""
    return wayland_harness._poll(lambda: (lambda got: got if good(got) else None)(take()),
                                 "the picture never showed it")


def rows(image, x, y, w, h):
    return [[image.pixel(px, py) for px in range(x, x + w)] for py in range(y, y + h)]


class BarSurface(WaylandTest):
    def start_terminal(self, **match):
        """A foot terminal, tiled by sway on the rest of the output; returns its window. It
        runs cat, which waits for input (the test user has no login shell)."""
        self.sway.spawn(["foot", "-o", "font=monospace:size=8", "cat"], name="foot")
        return self.sway.wait_view("foot", **match)

    def test_default_place_is_shown_on_top_reserving_the_top_strip(self):
        bar = self.start_bar()
        self.assertEqual(bar.state["shown"][:2], [DEFAULT_X, DEFAULT_Y])
        self.assertEqual(bar.state["shown"][3], HEIGHT)
        self.assertEqual((bar.state["layer"], bar.state["edge"]), ("top", "top"))
        # Other windows keep out of the strip down to the bar's bottom edge.
        view = self.start_terminal()
        self.assertEqual(view["rect"]["y"], DEFAULT_Y + HEIGHT)
        shot = self.sway.screenshot(os.path.join(self.workdir, "default.png"))
        # The logo stands at the bar's place: its blue P on the grey button.
        logo = shot.region(DEFAULT_X, DEFAULT_Y, LOGO_WIDTH, HEIGHT)
        self.assertIn((192, 192, 192), logo)
        self.assertIn((0, 0, 128), logo)

    def test_only_a_place_at_an_output_edge_reserves_a_strip(self):
        cases = [  # (Y, edge, where tiled windows start and how high they are)
            (0, "top", (HEIGHT, 768 - HEIGHT)),
            (768 - HEIGHT, "bottom", (0, 768 - HEIGHT)),
            (768 - HEIGHT - 2, "bottom", (0, 768 - HEIGHT - 2)),
            (300, "", (0, 768)),
        ]
        for y, edge, (top, height) in cases:
            with self.subTest(y=y):
                bar = self.start_bar(ini="[Settings]\nX=100\nY=%d\n" % y)
                self.assertEqual(bar.state["shown"][:2], [100, y])
                self.assertEqual(bar.state["edge"], edge)
                view = self.start_terminal(y=top, height=height)
                self.assertEqual((view["rect"]["y"], view["rect"]["height"]), (top, height))
                self.sway.run("swaymsg", "[app_id=foot] kill")

    def test_always_on_top_off_puts_the_bar_below_windows(self):
        for on_top in (1, 0):
            with self.subTest(on_top=on_top):
                bar = self.start_bar(ini="[Settings]\nX=100\nY=300\nAlwaysOnTop=%d\n" % on_top)
                self.assertEqual(bar.state["layer"], "top" if on_top else "bottom")
                empty = self.sway.screenshot()
                # A terminal tiled over the whole output, once it has drawn itself.
                self.start_terminal()
                after = wait_for(lambda: self.sway.screenshot(),
                                 lambda shot: shot.pixel(500, 600) != empty.pixel(500, 600))
                after.save_png(os.path.join(self.workdir, "layer%d.png" % on_top))
                shown = after.region(100, 300, LOGO_WIDTH, HEIGHT)
                self.assertEqual(shown == empty.region(100, 300, LOGO_WIDTH, HEIGHT), bool(on_top))
                self.sway.run("swaymsg", "[app_id=foot] kill")

    def test_dragging_the_logo_moves_the_bar_and_its_place_is_saved(self):
        bar = self.start_bar(ini="[Settings]\nX=20\nY=1\n")
        moved = bar.drag(LOGO_MIDDLE, bar_geometry.MIDDLE_Y, [(10, 8)] * 4)
        self.assertEqual(moved["shown"][:2], [60, 33])
        self.assertEqual(moved["edge"], "", "away from the edge, nothing is reserved")
        shot = self.sway.screenshot(os.path.join(self.workdir, "dragged.png"))
        self.assertIn((0, 0, 128), shot.region(60, 33, LOGO_WIDTH, HEIGHT))
        # Back to the top edge: the strip is reserved again.
        back = bar.drag(LOGO_MIDDLE, bar_geometry.MIDDLE_Y, [(0, -16), (0, -16), (0, -1)])
        self.assertEqual((back["shown"][1], back["edge"]), (0, "top"))
        os.kill(bar.pid, signal.SIGTERM)
        self.assertEqual(bar.wait_exit(), 0)
        saved = self.program.read_ini()
        self.assertEqual((ini_value(saved, "X"), ini_value(saved, "Y")), ("60", "0"))

    def test_a_click_on_a_screen_button_switches_the_screen(self):
        bar = self.start_bar()
        width = bar_geometry.SCREEN_WIDTH
        x = DEFAULT_X + BAR.screens_start

        def button(shot, n):
            return rows(shot, x + n * width, DEFAULT_Y, width, HEIGHT)

        before = self.sway.screenshot()
        self.sway.click(*bar.at(BAR.screen_middle(2)))
        bar.sync()
        after = self.sway.screenshot(os.path.join(self.workdir, "screen2.png"))
        # The second button looks as the first, the current one, did, and the first as the
        # others did.
        self.assertTrue(button(after, 1) == button(before, 0), "the second is not current")
        self.assertTrue(button(after, 0) == button(before, 2), "the first is still current")


class Damage(WaylandTest):
    def test_only_a_changed_clock_is_committed_and_only_its_pixels_damaged(self):
        """The bar ticks five times a second; the clock's text changes once a second: only
        then does the bar commit a frame, damaging the clock's digits alone."""
        bar = self.start_bar(env=self.sway.env(WAYLAND_DEBUG="client"))
        start = len(bar.output())
        clock = (DEFAULT_X + BAR.clock_start, DEFAULT_Y, bar_geometry.CLOCK_WIDTH, HEIGHT)
        seen = [rows(self.sway.screenshot(), *clock)]

        def next_second():
            shot = rows(self.sway.screenshot(), *clock)
            return shot if shot != seen[-1] else None

        for _ in range(3):  # three changes of the clock, over two to three seconds
            seen.append(wayland_harness._poll(next_second, "the clock stood still"))
        bar.sync()
        log = bar.output()[start:].splitlines()
        commits = [line for line in log if "-> wl_surface@" in line and ".commit()" in line]
        damaged = [line for line in log if ".damage_buffer(" in line]
        self.assertLessEqual(len(commits), 4 + 1, "\n".join(commits))  # and the sync's own
        for line in damaged:
            x, y, w, h = map(int, line.split("damage_buffer(")[1].rstrip(")").split(","))
            self.assertTrue(BAR.clock_start <= x and x + w <= BAR.clock_start
                            + bar_geometry.CLOCK_WIDTH, line)


    def test_an_idle_tick_wakes_the_bar_for_no_event_of_the_compositor(self):
        """A frame of the clock leaves the compositor nothing to tell the bar: the loop wakes
        for the tick alone, never to read an event after it."""
        bar = self.start_bar()
        clock = (DEFAULT_X + BAR.clock_start, DEFAULT_Y, bar_geometry.CLOCK_WIDTH, HEIGHT)
        seen = [rows(self.sway.screenshot(), *clock)]

        def next_second():
            shot = rows(self.sway.screenshot(), *clock)
            return shot if shot != seen[-1] else None

        seen.append(wayland_harness._poll(next_second, "the clock stood still"))
        bar.sync()  # past the start's frames
        reads, frames = bar.reply["reads"], bar.state["frames"][-1]
        for _ in range(2):
            seen.append(wayland_harness._poll(next_second, "the clock stood still"))
        bar.sync()
        self.assertGreaterEqual(len([ms for ms in bar.state["frames"] if ms > frames]), 2)
        self.assertEqual(bar.reply["reads"], reads, "the bar read events between the ticks")


class TwoOutputs(WaylandTest):
    outputs = [Output(1024, 768), Output(800, 600, 1024, 0)]

    def test_the_bar_stands_on_the_output_its_place_falls_on(self):
        cases = [  # (X, Y, where it is shown, on which output)
            (1100, 100, (1100, 100), [1024, 0, 800, 600]),
            (2000, 100, (1024 + 800 - BAR.width, 100), [1024, 0, 800, 600]),
            (100, 700, (100, 700), [0, 0, 1024, 768]),
        ]
        for x, y, shown, output in cases:
            with self.subTest(x=x, y=y):
                bar = self.start_bar(ini="[Settings]\nX=%d\nY=%d\n" % (x, y))
                self.assertEqual(bar.state["output"], output)
                self.assertEqual(tuple(bar.state["shown"][:2]), shown)
                self.assertEqual(bar.state["place"][:2], [x, y], "the logic keeps its place")
                shot = self.sway.screenshot()
                self.assertIn((0, 0, 128), shot.region(shown[0], shown[1], LOGO_WIDTH, HEIGHT))
                bar.stop()


class OutputComing(WaylandTest):
    def test_an_output_that_comes_where_the_place_is_takes_the_bar(self):
        bar = self.start_bar(ini="[Settings]\nX=1100\nY=100\n")
        self.assertEqual(bar.state["shown"][:2], [1024 - BAR.width, 100])
        # With a menu open: it closes, since the surface it stands on is made anew.
        self.sway.click(*bar.at(bar_geometry.Layout.pad_middle(bar_geometry.STOP)))
        wayland_harness._poll(lambda: bar.sync() and bar.reply["menu"], "no menu opened")
        self.sway.run("swaymsg", "output HEADLESS-2 resolution 800x600 position 1024 0")
        self.sway.run("swaymsg", "create_output")
        moved = wayland_harness._poll(
            lambda: (lambda state: state if state["output"] == [1024, 0, 800, 600] else None)(
                bar.sync()), "the bar never went to the new output")
        self.assertEqual(moved["shown"][:2], [1100, 100], "the logic kept its place")
        wayland_harness._poll(lambda: bar.sync() and bar.reply["menu"] is None,
                              "the menu stayed open")
        shot = self.sway.screenshot(os.path.join(self.workdir, "output-came.png"))
        self.assertIn((0, 0, 128), shot.region(1100, 100, LOGO_WIDTH, HEIGHT))


class OutputGoing(WaylandTest):
    """On a sway nested in the test's, whose outputs can be unplugged."""
    outputs = [Output(1600, 800)]

    def state_on(self, bar, output):
        return wayland_harness._poll(
            lambda: (lambda state: state if state["output"] == output else None)(bar.sync()),
            "the bar never went to %s: %s" % (output, bar.state))

    def test_the_bar_and_its_strip_go_to_a_remaining_output_and_come_back(self):
        nested = self.nested_sway([Output(800, 600), Output(640, 480, 800, 0)],
                                  more_outputs=[Output(640, 480, 800, 0)])
        bar = self.start_bar(ini="[Settings]\nX=900\nY=0\n", sway=nested)
        self.assertEqual((bar.state["output"], bar.state["edge"]), ([800, 0, 640, 480], "top"))
        nested.unplug(2)
        moved = self.state_on(bar, [0, 0, 800, 600])
        # Pushed inside the output that remains, at its top edge: the strip reserved there.
        self.assertEqual(moved["shown"][:2], [800 - BAR.width, 0])
        self.assertEqual(moved["place"][:2], [900, 0], "the logic keeps its place")
        self.assertEqual(moved["edge"], "top")
        nested.spawn(["foot", "-o", "font=monospace:size=8", "cat"], name="foot")
        self.assertEqual(nested.wait_view("foot")["rect"]["y"], HEIGHT)
        shot = nested.screenshot(os.path.join(self.workdir, "output-gone.png"))
        self.assertIn((0, 0, 128), shot.region(800 - BAR.width, 0, LOGO_WIDTH, HEIGHT))
        # An output where the place is: the bar goes back there.
        nested.run("swaymsg", "create_output")
        back = self.state_on(bar, [800, 0, 640, 480])
        self.assertEqual((back["shown"][:2], back["edge"]), ([900, 0], "top"))
        self.assertTrue(bar.running())


class Scaled(WaylandTest):
    """A scale of 2, asked for or the output's: the bar is drawn twice as large in the output's
    pixels, each of its pixels a sharp 2 x 2 block."""

    def logo_at_scale_one(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=100\n")
        logo = rows(self.sway.screenshot(), 100, 100, LOGO_WIDTH, HEIGHT)
        bar.stop()
        return logo

    def check_doubled(self, bar, logo, shot_name):
        shot = self.sway.screenshot(os.path.join(self.workdir, shot_name))
        self.assertEqual(rows(shot, 200, 200, 2 * LOGO_WIDTH, 2 * HEIGHT), enlarged(logo, 2))

    def test_pellago_scale_draws_the_bar_twice_as_large(self):
        logo = self.logo_at_scale_one()
        bar = self.start_bar(env=self.sway.env(PELLAGO_SCALE="2"))
        bar.sync()
        self.assertEqual(bar.state["shown"], [100, 100, 2 * BAR.width, 2 * HEIGHT])
        # The settings file's place is in the output's points, as on X11.
        shot = self.sway.screenshot(os.path.join(self.workdir, "scale2.png"))
        self.assertEqual(rows(shot, 100, 100, 2 * LOGO_WIDTH, 2 * HEIGHT), enlarged(logo, 2))


    def test_a_scale_setting_that_is_no_whole_number_is_named_and_ignored(self):
        bar = self.start_bar(env=self.sway.env(PELLAGO_SCALE="1.5"))
        self.assertEqual(bar.state["factor"], 1)
        self.assertIn("pellago: PELLAGO_SCALE=1.5 is not a whole number from 1 to 8; the "
                      "output's scale decides\n", bar.output())


class ScaledOutput(WaylandTest):
    outputs = [Output(1024, 768, 0, 0, 2)]

    def test_an_output_of_scale_two_gets_buffers_of_its_scale(self):
        bar = self.start_bar(ini="[Settings]\nX=100\nY=100\n")
        self.assertEqual(bar.state["shown"], [100, 100, BAR.width, HEIGHT])
        self.assertEqual(bar.state["factor"], 2)
        # grim takes the output's own pixels: the bar stands at twice its place.
        shot = self.sway.screenshot(os.path.join(self.workdir, "output2.png"))
        self.assertEqual((shot.width, shot.height), (1024, 768))
        logo = rows(shot, 200, 200, 2 * LOGO_WIDTH, 2 * HEIGHT)
        self.assertEqual(logo, enlarged([row[::2] for row in logo[::2]], 2))
        self.assertIn((0, 0, 128), {pixel for row in logo for pixel in row})


if __name__ == "__main__":
    unittest.main()
