/*
 * Takes file drops and serves the clipboard through one wl_data_device, whose events arrive in
 * static callbacks that find the object through `self`. An offer is announced to DataOffer, which
 * opens its entry in types_; Offered fills in the types, and Enter or Selection then makes it the
 * drag or the selection. Offers end in Forget, so types_, drag_ and selection_ keep no destroyed
 * one. Copy and Send work the other way, handing out copied_ while source_ lives.
 */
#include "platform/wayland/data_device.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/desktop_state.h"
#include "platform/uri_list.h"
#include "platform/wayland/connection.h"

namespace platform::wayland {

namespace {

constexpr const char* kUriList = "text/uri-list";
constexpr const char* kUtf8Text = "text/plain;charset=utf-8";
constexpr const char* kPlainText = "text/plain";
constexpr int kReadWaitMs = 2000;          // for a source that is slow to write
constexpr std::size_t kLongest = 1 << 20;  // more is no list of files or line of text

DataDevice* Of(void* self) {
  return static_cast<DataDevice*>(self);
}

}  // namespace

DataDevice::DataDevice(Connection& connection, wl_seat* seat, FindTarget find,
                       std::function<uint32_t()> keySerial)
    : connection_(connection), find_(std::move(find)), keySerial_(std::move(keySerial)) {
  // Without a manager or a seat device_ stays null and no event comes: Copy then does nothing and
  // Paste answers an empty string.
  if (!connection.dataDeviceManager() || !seat) return;
  device_ = wl_data_device_manager_get_data_device(connection.dataDeviceManager(), seat);
  // Static because libwayland keeps the pointer to the listener, not a copy of it.
  static const wl_data_device_listener kListener{DataOffer, Enter, Leave, Motion, Drop, Selection};
  wl_data_device_add_listener(device_, &kListener, this);
}

DataDevice::~DataDevice() {
  while (!types_.empty()) Forget(types_.begin()->first);
  if (source_) wl_data_source_destroy(source_);
  if (device_) wl_data_device_release(device_);
}

// Clears every reference before destroying the offer, so that no later event uses a dangling
// pointer. Null is allowed: Leave passes drag_ even when there is none.
void DataDevice::Forget(wl_data_offer* offer) {
  if (!offer) return;
  types_.erase(offer);
  if (drag_ == offer) drag_ = nullptr;
  if (selection_ == offer) selection_ = nullptr;
  wl_data_offer_destroy(offer);
}

void DataDevice::DataOffer(void* self, wl_data_device*, wl_data_offer* offer) {
  // Makes the entry even if no type follows, so that the destructor finds the offer and destroys
  // it.
  Of(self)->types_[offer];
  static const wl_data_offer_listener kListener{Offered, SourceActions, Action};
  wl_data_offer_add_listener(offer, &kListener, self);
}

void DataDevice::Offered(void* self, wl_data_offer* offer, const char* type) {
  Of(self)->types_[offer].insert(type);
}

// Tells the source whether a drop here would be taken.
void DataDevice::Answer() {
  if (!drag_) return;
  // The types are checked first, so find_ is asked only about drags that carry a file list.
  bool takes = over_ && types_[drag_].contains(kUriList) && find_(over_, x_, y_).hwnd;
  wl_data_offer_accept(drag_, enterSerial_, takes ? kUriList : nullptr);
  // Actions exist from version 3 of the interface on; a refusal sends 0, which is no action.
  if (wl_data_offer_get_version(drag_) >= 3) {
    uint32_t copy = WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY;
    wl_data_offer_set_actions(drag_, takes ? copy : 0, takes ? copy : 0);
  }
}

void DataDevice::Enter(void* self, wl_data_device*, uint32_t serial, wl_surface* surface, int32_t x,
                       int32_t y, wl_data_offer* offer) {
  DataDevice* device = Of(self);
  if (device->drag_ && device->drag_ != offer) device->Forget(device->drag_);
  device->drag_ = offer;
  device->over_ = surface;
  device->enterSerial_ = serial;
  // Wayland's fixed-point numbers count in 1/256: 2688 becomes 10.5.
  device->x_ = wl_fixed_to_double(x);
  device->y_ = wl_fixed_to_double(y);
  device->Answer();
}

void DataDevice::Leave(void* self, wl_data_device*) {
  DataDevice* device = Of(self);
  device->Forget(device->drag_);
  device->over_ = nullptr;
}

// Whether files are taken depends on the point, so the source gets a new answer at each motion.
void DataDevice::Motion(void* self, wl_data_device*, uint32_t, int32_t x, int32_t y) {
  DataDevice* device = Of(self);
  device->x_ = wl_fixed_to_double(x);
  device->y_ = wl_fixed_to_double(y);
  device->Answer();
}

void DataDevice::Drop(void* self, wl_data_device*) {
  DataDevice* device = Of(self);
  wl_data_offer* offer = device->drag_;
  if (!offer) return;
  // Asked again rather than remembered from Answer, as the window may have stopped taking files
  // since the last motion.
  DropTarget target =
      device->over_ ? device->find_(device->over_, device->x_, device->y_) : DropTarget{};
  if (target.hwnd && device->types_[offer].contains(kUriList)) {
    DroppedNames names = ReadDroppedNames(device->Receive(offer, kUriList));
    // Tells the source that the transfer is over, so it must come after Receive has read the data.
    if (wl_data_offer_get_version(offer) >= 3) wl_data_offer_finish(offer);
    // The names not taken go with the drop, so that the user hears of them, as on X11.
    if (!names.paths.empty() || !names.refused.empty()) {
      PostDrop(target.hwnd, names.paths, target.point, std::move(names.refused));
    }
  }
  device->Forget(offer);
  device->over_ = nullptr;
}

// A null offer means that the clipboard is empty; the previous offer is destroyed then too.
void DataDevice::Selection(void* self, wl_data_device*, wl_data_offer* offer) {
  DataDevice* device = Of(self);
  if (device->selection_ && device->selection_ != offer) device->Forget(device->selection_);
  device->selection_ = offer;
}

std::string DataDevice::Receive(wl_data_offer* offer, const char* type) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "";
  wl_data_offer_receive(offer, type, pipeFds[1]);
  // libwayland sends a duplicate of the descriptor, so this one can go at once. If it stayed open,
  // read would never report the end of the data.
  close(pipeFds[1]);
  // The source learns of the request only once it has left our buffer, and nothing else would send
  // it during the wait below.
  wl_display_flush(connection_.display());
  std::string text;
  char chunk[4096];
  pollfd ready{pipeFds[0], POLLIN, 0};
  // The wait starts anew for each chunk, and after a timeout the text read so far is returned. The
  // length is checked before a read, so the result can pass kLongest by at most 4095 bytes.
  while (text.size() < kLongest && poll(&ready, 1, kReadWaitMs) > 0) {
    ssize_t got = read(pipeFds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  return text;
}

void DataDevice::Copy(const std::string& text) {
  if (!device_) return;
  copied_ = text;
  if (source_) wl_data_source_destroy(source_);
  source_ = wl_data_device_manager_create_data_source(connection_.dataDeviceManager());
  static const wl_data_source_listener kListener{Target,  Send,     Cancelled,
                                                 Dropped, Finished, SourceAction};
  wl_data_source_add_listener(source_, &kListener, this);
  for (const char* type : {kUtf8Text, kPlainText, "UTF8_STRING", "TEXT"}) {
    wl_data_source_offer(source_, type);
  }
  // The compositor checks the serial to see that a recent input event stands behind the copy;
  // without keySerial_ it is 0.
  wl_data_device_set_selection(device_, source_, keySerial_ ? keySerial_() : 0);
  wl_display_flush(connection_.display());
}

std::string DataDevice::Paste() {
  // What this program copied is answered here: the compositor would ask this very loop for it.
  if (source_) return copied_;
  if (!selection_) return "";
  const std::set<std::string>& types = types_[selection_];
  for (const char* type : {kUtf8Text, kPlainText, "UTF8_STRING"}) {
    if (types.contains(type)) return Receive(selection_, type);
  }
  return "";
}

void DataDevice::Send(void* self, wl_data_source*, const char*, int32_t fd) {
  const std::string& text = Of(self)->copied_;
  std::size_t written = 0;
  // A write may take less than it was given: if 4096 of 10000 bytes go first, the next one starts
  // at 4096 and asks for 5904.
  while (written < text.size()) {
    ssize_t put = write(fd, text.data() + written, text.size() - written);
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  // Closing is what tells the reader that the text is complete.
  close(fd);
}

// Another selection has replaced ours. With source_ null, Paste goes back to reading the
// compositor's offer.
void DataDevice::Cancelled(void* self, wl_data_source* source) {
  DataDevice* device = Of(self);
  wl_data_source_destroy(source);
  if (device->source_ == source) device->source_ = nullptr;
}

}  // namespace platform::wayland
