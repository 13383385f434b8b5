// Reading a launch list back as plain texts, for comparing it in one expectation.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/launch_item.h"
#include "model/llist.h"

struct ItemTexts {
  std::string title, path, wdir;
  bool operator==(const ItemTexts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemTexts& item) {
  return out << "(" << item.title << ", " << item.path << ", " << item.wdir << ")";
}

inline std::vector<ItemTexts> Items(LList& list) {
  std::vector<ItemTexts> items;
  for (int16_t i = 0; i < list.NumItems(); ++i) {
    auto* item = static_cast<LaunchItem*>(list.Nth(i));
    items.push_back({item->Title, item->Path, item->WDir});
  }
  return items;
}
