"""The bar's geometry as the end-to-end tests and the benchmarks see it: the sections left to
right with their widths, in pixels from the bar's left edge, and where a bar without a settings
file stands.

    layout = Layout(screens=3, lists=1)
    self.desktop.click(*bar.at(layout.screen_middle(2)))      # the second screen button
    self.assertEqual(bar.window["w"], layout.width)
"""

HEIGHT = 18
MIDDLE_Y = HEIGHT // 2

LOGO_WIDTH = 16
LOGO_MIDDLE = LOGO_WIDTH // 2  # where the bar is dragged from, and a drop makes a new list
PAD_BUTTON_WIDTH = 16  # the control pad's buttons: Stop, Control, Go
CONTROL_PAD_WIDTH = 3 * PAD_BUTTON_WIDTH
CLOCK_WIDTH = 60
SCREEN_WIDTH = 18
VIEWER_WIDTH = 24
PRINTER_WIDTH = 24
LAUNCH_WIDTH = 48
MINMAX_WIDTH = 12

STOP, CONTROL, GO = range(3)

# A bar without a settings file: its place and its number of screens.
DEFAULT_X, DEFAULT_Y = 20, 1
DEFAULT_SCREENS = 3


class Layout:
    """The sections of a bar with this many screens and launch lists; a section whose flag is
    False is not shown (the viewer, the printer and the launch buttons of a minimized bar)."""

    def __init__(self, screens=DEFAULT_SCREENS, lists=0, control=True, clock=True,
                 vscreens=True, viewer=True, printer=True, launch=True):
        self.screens, self.lists = screens, lists
        self.clock_start = LOGO_WIDTH + (CONTROL_PAD_WIDTH if control else 0)
        self.screens_start = self.clock_start + (CLOCK_WIDTH if clock else 0)
        self.viewer_start = self.screens_start + (SCREEN_WIDTH * screens if vscreens else 0)
        self.printer_start = self.viewer_start + (VIEWER_WIDTH if viewer else 0)
        self.launch_start = self.printer_start + (PRINTER_WIDTH if printer else 0)
        self.minmax_start = self.launch_start + (LAUNCH_WIDTH * lists if launch else 0)
        self.width = self.minmax_start + MINMAX_WIDTH

    @classmethod
    def minimized(cls, screens=DEFAULT_SCREENS, lists=0):
        """A minimized bar with the hide flags a bar without a settings file has."""
        return cls(screens, lists, viewer=False, printer=False, launch=False)

    # Left edges and middles of the buttons, for clicks and for where their menus open.
    @staticmethod
    def pad_button(button):
        return LOGO_WIDTH + PAD_BUTTON_WIDTH * button

    @staticmethod
    def pad_middle(button):
        return Layout.pad_button(button) + PAD_BUTTON_WIDTH // 2

    @property
    def clock_middle(self):
        return self.clock_start + CLOCK_WIDTH // 2

    def screen_button(self, screen):
        """The left edge of the button of screen 1, 2, ..."""
        return self.screens_start + SCREEN_WIDTH * (screen - 1)

    def screen_middle(self, screen):
        return self.screen_button(screen) + SCREEN_WIDTH // 2

    @property
    def viewer_middle(self):
        return self.viewer_start + VIEWER_WIDTH // 2

    def launch_button(self, num):
        """The left edge of the button of launch list 0, 1, ..."""
        return self.launch_start + LAUNCH_WIDTH * num

    def launch_middle(self, num):
        return self.launch_button(num) + LAUNCH_WIDTH // 2
