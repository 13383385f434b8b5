// The program's modal windows on Wayland: message boxes, prompts and dialogs as xdg_toplevel
// windows of the desktop's own controls (platform/controls/), run in a nested loop in which the
// bar's timers and paints go on. While one is up the bar takes no input; a press on the bar
// asks the compositor to bring the innermost one to the front.
#include <wayland-client.h>

#include <chrono>

#include "platform/common/host_text.h"
#include "platform/controls/box_forms.h"
#include "platform/controls/dialog_form.h"
#include "platform/controls/popup_menu.h"
#include "platform/desktop_state.h"
#include "platform/dialogs.h"
#include "platform/layout/dialog_mark.h"
#include "platform/wayland/activation.h"
#include "platform/wayland/bar_surface.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/data_device.h"
#include "platform/wayland/end_signals.h"
#include "platform/wayland/form_window.h"
#include "platform/wayland/keyboard.h"
#include "platform/wayland/menu_popups.h"
#include "platform/wayland/seat_input.h"
#include "platform/wayland/sway_windows.h"
#include "platform/wayland/timers.h"
#include "platform/wayland/wayland_desktop.h"

namespace platform::wayland {

void WaylandDesktop::StartInput() {
  keyboard_ = std::make_unique<Keyboard>(
      connection_->seat(),
      [this](wl_surface* focus, const controls::KeyPress& key) { KeyPressed(focus, key); });
  data_ = std::make_unique<DataDevice>(
      *connection_, connection_->seat(),
      [this](wl_surface* surface, double sx, double sy) { return DropAt(surface, sx, sy); },
      [this] { return keyboard_->LastSerial(); });
  seat_->SetBarButtons([this](BarSurface& bar, double sx, double sy, UINT message, WPARAM keys) {
    return ButtonDuringMenu(bar, sx, sy, message, keys);
  });
  seat_->SetModifiers([this] { return keyboard_->Modifiers(); });
  seat_->SetOthers([this](wl_surface* surface, const controls::PointerEvent& event) {
    PointerOnOther(surface, event);
  });
  seat_->SetBlocked([this] { return !forms_.empty(); }, [this] { RaiseInnermost(); });
  connection_->OnSeatCapabilities([this](uint32_t caps) {
    seat_->SeatCapabilities(caps);
    keyboard_->SeatCapabilities(caps);
  });
}

DropTarget WaylandDesktop::DropAt(wl_surface* surface, double sx, double sy) {
  BarSurface* bar = OwnOf(surface);
  // While a modal window of the program is up the bar takes no drop, as a disabled window.
  if (!bar || !forms_.empty() || menu_ || !acceptsFiles_.contains(bar->Handle())) return {};
  return DropTarget{bar->Handle(), bar->LogicAt(sx, sy)};
}

void WaylandDesktop::DragAcceptFiles(HWND hwnd, bool accept) {
  if (accept) {
    acceptsFiles_.insert(hwnd);
  } else {
    acceptsFiles_.erase(hwnd);
  }
}

int WaylandDesktop::FormScale() const {
  return std::max(1, scale_);
}

int WaylandDesktop::BufferScale() const {
  // The scale of the output the bar is on: the compositor says where the window opens only
  // once it is there.
  for (const auto& [hwnd, bar] : own_) {
    if (bar->ShownOn()) return std::max(1, bar->ShownOn()->scale);
  }
  return 1;
}

void WaylandDesktop::KeyPressed(wl_surface* focus, const controls::KeyPress& key) {
  if (menu_ && menuPopups_) {
    menu_->Key(key);
    menuPopups_->Sync();
    return;
  }
  if (forms_.empty()) return;
  // Keys go to the innermost window, the only one that takes input.
  // A copy: the form may run a nested window, which changes the list, before it returns.
  ShownForm shown = forms_.back();
  if (focus && focus != shown.window->surface()) return;
  shown.window->Key(key);
  if (shown.follow) shown.follow(*shown.window);
  shown.window->Redraw();
}

void WaylandDesktop::RaiseInnermost() {
  if (forms_.empty()) return;
  // sway focuses a window its IPC names; elsewhere the compositor is asked to activate it,
  // with a token of the press on the bar, which it may refuse or only mark.
  if (FocusContainer(forms_.back().container)) return;
  FormWindow* window = forms_.back().window;
  window->Raise(ActivationToken(*connection_, seat_.get(), nullptr));
}

const Output* WaylandDesktop::BarsOutput() const {
  const Output* output = nullptr;
  for (const auto& [hwnd, bar] : own_) {
    if (bar->Visible() && bar->ShownOn()) output = bar->ShownOn();
  }
  return output;
}

void WaylandDesktop::PlaceShownForms() {
  const Output* output = BarsOutput();
  for (ShownForm& shown : forms_) {
    if (shown.placed || !shown.window->Mapped()) continue;
    shown.placed = true;
    if (!output || !SwayAnswers()) continue;
    // sway has the window in its tree once it has handled the commit that shows it.
    connection_->WaitUntilHandled();
    shown.container = CentreOwnWindow(shown.window->Title(), output->connector);
  }
}

void WaylandDesktop::PresentModal() {
  for (ShownForm& shown : forms_) shown.window->DrawPending();
  if (menuPopups_) menuPopups_->DrawPending();
}

bool WaylandDesktop::RunNested(const std::function<bool()>& done, int pollMs) {
  auto sooner = [](int wait, int other) {
    return other >= 0 && (wait < 0 || other < wait) ? other : wait;
  };
  while (!done()) {
    if (lost_ || EndRequested()) return false;
    DeliverPosted();
    if (done()) break;
    PresentAll();
    int wait = timers_->MsUntilNext(Timers::Clock::now());
    wait = sooner(wait, keyboard_ ? keyboard_->RepeatDue() : -1);
    wait = sooner(wait, pollMs);
    if (!Dispatch(wait)) {
      lost_ = true;
      return false;
    }
    PlaceShownForms();
    // The program may have changed a dialog's data meanwhile (a timer, a message).
    for (ShownForm& shown : forms_) {
      if (shown.follow && shown.follow(*shown.window)) shown.window->Redraw();
    }
  }
  PresentAll();
  return true;
}

bool WaylandDesktop::RunForm(controls::Form& form, const std::string& title,
                             const FormHooks& hooks) {
  FormWindow* parent = forms_.empty() ? nullptr : forms_.back().window;
  // sway opens a window on the focused output, centred: with the bar's output focused first the
  // window is there from its first frame, not moved there after it.
  if (const Output* output = BarsOutput(); output && SwayAnswers()) FocusOutput(output->connector);
  FormWindow window(*connection_, form, title, BufferScale(), parent, [&] {
    hooks.closed();
    if (hooks.follow) hooks.follow(window);
    window.Redraw();
  });
  forms_.push_back(ShownForm{&window, hooks.follow, hooks.describe});
  bool ran = RunNested(hooks.done, hooks.pollMs);
  forms_.pop_back();
  return ran;
}

std::string WaylandDesktop::DescribeModal() const {
  std::string windows;
  for (const ShownForm& shown : forms_) {
    windows += (windows.empty() ? "" : ", ") + (shown.describe ? shown.describe() : "null");
  }
  std::string menu = "null";
  if (menu_) {
    menu = "{\"panes\": [";
    for (std::size_t i = 0; i < menu_->panes().size(); ++i) {
      const controls::MenuPane& pane = menu_->panes()[i];
      std::string items;
      for (const controls::MenuEntry& entry : pane.entries()) {
        items += (items.empty() ? "" : ", ") +
                 (entry.separator ? std::string("\"----\"") : layout::JsonText(entry.text));
      }
      menu += std::string(i ? ", " : "") + "{\"items\": [" + items +
              "], \"lit\": " + std::to_string(pane.highlighted) +
              ", \"w\": " + std::to_string(pane.width()) +
              ", \"h\": " + std::to_string(pane.height()) + "}";
    }
    menu += "]}";
  }
  return ", \"menu\": " + menu + ", \"windows\": [" + windows + "]";
}

int WaylandDesktop::MessageBox(HWND, const std::string& text, const std::string& caption,
                               UINT style) {
  return AskInBox(text, caption, style & MB_ICONMASK, layout::KindOf(style));
}

int WaylandDesktop::AskInBox(const std::string& text, const std::string& caption, UINT icon,
                             const layout::BoxKind& kind) {
  int unanswered = layout::UnansweredAnswer(kind);
  if (lost_ || EndRequested()) return unanswered;
  int answer = RunBox(text, caption, icon, kind, nullptr);
  return answer ? answer : unanswered;
}

int WaylandDesktop::RunWaitingBox(const std::string& text, const std::string& caption,
                                  const std::function<bool()>& finished, int timeoutMs) {
  if (finished()) return IDOK;
  if (lost_ || EndRequested()) return IDCANCEL;
  auto deadline = Timers::Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool ended = false;  // finished, or the time ran out
  bool timedOut = false;
  std::function<bool()> over = [&] {
    if (finished()) return ended = true;
    if (Timers::Clock::now() >= deadline) return ended = timedOut = true;
    return false;
  };
  int answer = RunBox(text, caption, 0, layout::WaitingKind(), &over);
  if (!ended) return answer ? answer : IDCANCEL;
  return timedOut ? 0 : IDOK;
}

int WaylandDesktop::RunBox(const std::string& text, const std::string& caption, UINT icon,
                           const layout::BoxKind& kind, const std::function<bool()>* over) {
  int screenHeight = connection_->outputs().empty() ? 768 : connection_->outputs()[0]->place.h;
  // The form's pixels are the output's logical ones.
  controls::MessageBoxForm box(text, icon, kind, FormScale(), screenHeight);
  std::string title = ToUtf8(caption);
  FormHooks hooks;
  hooks.done = [&box, over] { return box.done() || (over && (*over)()); };
  // What ends the box without the user is asked for as often as the X box asks.
  if (over) hooks.pollMs = 100;
  hooks.closed = [&box] { box.Close(); };
  hooks.describe = [&box, &kind, &title] {
    std::string buttons;
    for (const layout::BoxButton& button : kind.buttons) {
      buttons += (buttons.empty() ? "" : ", ") + layout::JsonText(button.label);
    }
    return "{\"kind\": \"box\", \"title\": " + layout::JsonText(title) +
           ", \"text\": " + layout::JsonText(box.text()) + ", \"buttons\": [" + buttons + "]}";
  };
  RunForm(box.form(), title, hooks);
  return box.answer();
}

bool WaylandDesktop::RunInputDialog(InputRequest& request) {
  if (lost_ || EndRequested()) return false;
  controls::PromptForm prompt(request, FormScale(), data_.get());
  std::string title = ToUtf8(request.caption);
  FormHooks hooks;
  hooks.done = [&prompt] { return prompt.done(); };
  hooks.closed = [&prompt] { prompt.Close(); };
  hooks.describe = [&prompt, &request, &title] {
    return "{\"kind\": \"prompt\", \"title\": " + layout::JsonText(title) +
           ", \"prompt\": " + layout::JsonText(request.prompt) +
           ", \"text\": " + layout::JsonText(prompt.text()) + "}";
  };
  RunForm(prompt.form(), title, hooks);
  if (!prompt.ok()) return false;
  request.text = prompt.text();
  return true;
}

int WaylandDesktop::RunDialog(HWND dialog) {
  if (!FindDialog(dialog)) return IDCANCEL;
  if (!lost_ && !EndRequested()) {
    controls::DialogForm shown(dialog, FormScale(), data_.get());
    FormHooks hooks;
    hooks.done = [&shown] { return shown.Ended(); };
    hooks.closed = [&shown] { shown.Close(); };
    hooks.follow = [&shown](FormWindow& window) {
      bool changed = shown.Sync();
      window.SetTitle(shown.caption());
      return changed;
    };
    hooks.describe = [&shown] {
      const RunningDialog* data = FindDialog(shown.dialog());
      std::string mark = "null";
      if (data) {
        mark = layout::DialogMark(
            *data, [&shown](const DialogControl& control) { return shown.PlaceOf(control.hwnd); });
      }
      return "{\"kind\": \"dialog\", \"title\": " + layout::JsonText(shown.caption()) +
             ", \"mark\": " + mark + "}";
    };
    RunForm(shown.form(), shown.caption(), hooks);
  }
  if (RunningDialog* data = FindDialog(dialog); data && !data->ended) UserCancelled(dialog);
  if (RunningDialog* data = FindDialog(dialog); data && !data->ended) {
    EndRunningDialog(dialog, IDCANCEL);
  }
  RunningDialog* data = FindDialog(dialog);
  return data ? data->result : IDCANCEL;
}

}  // namespace platform::wayland
