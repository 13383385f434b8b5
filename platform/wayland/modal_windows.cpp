// The program's modal windows on Wayland: message boxes, prompts and dialogs as xdg_toplevel
// windows of the desktop's own controls (platform/controls/), run in a nested loop in which the
// bar's timers and paints go on. While one is up the bar takes no input; a press on the bar
// asks the compositor to bring the innermost one to the front.
#include <wayland-client.h>

#include "platform/common/host_text.h"
#include "platform/controls/box_forms.h"
#include "platform/controls/dialog_form.h"
#include "platform/desktop_state.h"
#include "platform/dialogs.h"
#include "platform/wayland/activation.h"
#include "platform/wayland/bar_surface.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/data_device.h"
#include "platform/wayland/end_signals.h"
#include "platform/wayland/form_window.h"
#include "platform/wayland/keyboard.h"
#include "platform/wayland/menu_popups.h"
#include "platform/wayland/seat_input.h"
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

void WaylandDesktop::KeyPressed(wl_surface* focus, const controls::KeyPress& key) {
  if (menu_ && menuPopups_) {
    menu_->Key(key);
    menuPopups_->Sync();
    return;
  }
  if (forms_.empty()) return;
  // Keys go to the innermost window, the only one that takes input.
  ShownForm& shown = forms_.back();
  if (focus && focus != shown.window->surface()) return;
  shown.window->Key(key);
  if (shown.follow) shown.follow(*shown.window);
  shown.window->Redraw();
}

void WaylandDesktop::RaiseInnermost() {
  if (forms_.empty()) return;
  FormWindow* window = forms_.back().window;
  window->Raise(ActivationToken(*connection_, seat_.get(), nullptr));
}

bool WaylandDesktop::RunNested(const std::function<bool()>& done) {
  while (!done()) {
    if (lost_ || EndRequested()) return false;
    DeliverPosted();
    if (done()) break;
    PresentAll();
    int wait = timers_->MsUntilNext(Timers::Clock::now());
    int repeat = keyboard_ ? keyboard_->RepeatDue() : -1;
    if (repeat >= 0 && (wait < 0 || repeat < wait)) wait = repeat;
    if (!Dispatch(wait)) {
      lost_ = true;
      return false;
    }
    // The program may have changed a dialog's data meanwhile (a timer, a message).
    for (ShownForm& shown : forms_) {
      if (shown.follow && shown.follow(*shown.window)) shown.window->Redraw();
    }
  }
  PresentAll();
  return true;
}

bool WaylandDesktop::RunForm(controls::Form& form, const std::string& title,
                             const std::function<bool()>& done, const std::function<void()>& closed,
                             const FollowData& follow) {
  FormWindow* parent = forms_.empty() ? nullptr : forms_.back().window;
  FormWindow window(*connection_, form, title, FormScale(), parent, [&] {
    closed();
    if (follow) follow(window);
    window.Redraw();
  });
  forms_.push_back(ShownForm{&window, follow});
  bool ran = RunNested(done);
  forms_.pop_back();
  return ran;
}

int WaylandDesktop::MessageBox(HWND, const std::string& text, const std::string& caption,
                               UINT style) {
  layout::BoxKind kind = layout::KindOf(style);
  int unanswered = layout::UnansweredAnswer(kind);
  if (lost_ || EndRequested()) return unanswered;
  int screenHeight = connection_->outputs().empty() ? 768 : connection_->outputs()[0]->place.h;
  controls::MessageBoxForm box(text, style & MB_ICONMASK, kind, FormScale(),
                               screenHeight * FormScale());
  RunForm(
      box.form(), ToUtf8(caption), [&box] { return box.done(); }, [&box] { box.Close(); }, nullptr);
  return box.answer() ? box.answer() : unanswered;
}

bool WaylandDesktop::RunInputDialog(InputRequest& request) {
  if (lost_ || EndRequested()) return false;
  controls::PromptForm prompt(request, FormScale(), data_.get());
  RunForm(
      prompt.form(), ToUtf8(request.caption), [&prompt] { return prompt.done(); },
      [&prompt] { prompt.Close(); }, nullptr);
  if (!prompt.ok()) return false;
  request.text = prompt.text();
  return true;
}

int WaylandDesktop::RunDialog(HWND dialog) {
  if (!FindDialog(dialog)) return IDCANCEL;
  if (!lost_ && !EndRequested()) {
    controls::DialogForm shown(dialog, FormScale(), data_.get());
    auto follow = [&shown](FormWindow& window) {
      bool changed = shown.Sync();
      window.SetTitle(shown.caption());
      return changed;
    };
    RunForm(
        shown.form(), shown.caption(), [&shown] { return shown.Ended(); },
        [&shown] { shown.Close(); }, follow);
  }
  if (RunningDialog* data = FindDialog(dialog); data && !data->ended) UserCancelled(dialog);
  if (RunningDialog* data = FindDialog(dialog); data && !data->ended) {
    EndRunningDialog(dialog, IDCANCEL);
  }
  RunningDialog* data = FindDialog(dialog);
  return data ? data->result : IDCANCEL;
}

}  // namespace platform::wayland
