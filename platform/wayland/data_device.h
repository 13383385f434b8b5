// The seat's wl_data_device: files dragged onto the program's surfaces from any Wayland program
// that offers a text/uri-list, and the clipboard of the desktop's own edits.
//
// A drag is taken over a surface whose window accepts files while no modal window of the
// program is up, and only when it offers text/uri-list; its drop becomes WM_DROPFILES through
// platform::PostDrop with the local files it names and the drop point in the window's
// coordinates, as on X11. The clipboard offers copied text as UTF-8 and pastes the selection's
// UTF-8 or plain text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/controls/input_events.h"
#include "platform/types.h"

struct wl_data_device;
struct wl_data_offer;
struct wl_data_source;
struct wl_seat;
struct wl_surface;

namespace platform::wayland {

class Connection;

// The window that takes files dropped at a point of a surface: its handle and the point in its
// coordinates; hwnd 0 when the surface takes none now.
struct DropTarget {
  HWND hwnd = 0;
  POINT point{0, 0};
};

class DataDevice : public controls::Clipboard {
 public:
  using FindTarget = std::function<DropTarget(wl_surface*, double sx, double sy)>;
  // keySerial answers the serial of the latest key, with which a copy sets the selection.
  DataDevice(Connection& connection, wl_seat* seat, FindTarget find,
             std::function<uint32_t()> keySerial);
  ~DataDevice() override;
  DataDevice(const DataDevice&) = delete;
  DataDevice& operator=(const DataDevice&) = delete;

  void Copy(const std::string& text) override;
  std::string Paste() override;

 private:
  // Reads what the offer hands over as that type, waiting a little for its source.
  std::string Receive(wl_data_offer* offer, const char* type);
  void Forget(wl_data_offer* offer);

  static void DataOffer(void* self, wl_data_device*, wl_data_offer* offer);
  static void Enter(void* self, wl_data_device*, uint32_t serial, wl_surface* surface, int32_t x,
                    int32_t y, wl_data_offer* offer);
  static void Leave(void* self, wl_data_device*);
  static void Motion(void* self, wl_data_device*, uint32_t time, int32_t x, int32_t y);
  static void Drop(void* self, wl_data_device*);
  static void Selection(void* self, wl_data_device*, wl_data_offer* offer);
  static void Offered(void* self, wl_data_offer* offer, const char* type);
  static void SourceActions(void*, wl_data_offer*, uint32_t) {}
  static void Action(void*, wl_data_offer*, uint32_t) {}
  static void Send(void* self, wl_data_source* source, const char* type, int32_t fd);
  static void Cancelled(void* self, wl_data_source* source);
  // A selection's source hears nothing of drags.
  static void Target(void*, wl_data_source*, const char*) {}
  static void Dropped(void*, wl_data_source*) {}
  static void Finished(void*, wl_data_source*) {}
  static void SourceAction(void*, wl_data_source*, uint32_t) {}

  void Answer();

  Connection& connection_;
  FindTarget find_;
  std::function<uint32_t()> keySerial_;
  wl_data_device* device_ = nullptr;
  std::map<wl_data_offer*, std::set<std::string>> types_;  // each offer's types as announced
  // The drag over the program's surfaces.
  wl_data_offer* drag_ = nullptr;
  wl_surface* over_ = nullptr;
  uint32_t enterSerial_ = 0;
  double x_ = 0, y_ = 0;
  // The clipboard: the compositor's selection, and what this program offers in it.
  wl_data_offer* selection_ = nullptr;
  wl_data_source* source_ = nullptr;
  std::string copied_;
};

}  // namespace platform::wayland
