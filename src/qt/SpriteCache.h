// A cache of rendered images bounded by the pixels it holds; the entries used longest ago go first.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace numabe::qt {

template <class Value>
class SpriteCache {
 public:
  explicit SpriteCache(size_t budget) : budget_(budget) {}

  // The entry under key, or null; a hit counts as a use.
  Value* Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = ++clock_;
    return &it->second.value;
  }

  // Keeps value under key at the given cost (pixels, with whatever the value may come to hold),
  // making room by dropping the entries used longest ago. The new entry itself always stays until
  // the next insertion.
  Value& Insert(const std::string& key, Value value, size_t cost) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      total_ -= it->second.cost;
      it->second = Slot{std::move(value), cost, ++clock_};
    } else {
      entries_.emplace(key, Slot{std::move(value), cost, ++clock_});
    }
    total_ += cost;
    if (total_ > budget_) MakeRoom(key);
    return entries_.find(key)->second.value;
  }

  // The entry under key has come to hold more (a kana's new tint): it costs extra pixels more,
  // and room is made for them as for a new entry, the entry itself kept.
  void Charge(const std::string& key, size_t extra) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    it->second.cost += extra;
    total_ += extra;
    if (total_ > budget_) MakeRoom(key);
  }

  void Clear() {
    entries_.clear();
    total_ = 0;
  }
  // A new bound; entries beyond it go at once, those used longest ago first.
  void SetBudget(size_t budget) {
    budget_ = budget;
    if (total_ > budget_) MakeRoom({});
  }
  size_t Size() const { return entries_.size(); }
  // What the entries cost together, and the most they may.
  size_t Total() const { return total_; }
  size_t Budget() const { return budget_; }

 private:
  struct Slot {
    Value value;
    size_t cost;
    uint64_t used;
  };

  void MakeRoom(const std::string& keep) {
    std::vector<std::pair<uint64_t, std::string>> order;
    for (const auto& [k, slot] : entries_)
      if (k != keep) order.emplace_back(slot.used, k);
    std::sort(order.begin(), order.end());
    // Down to three quarters, so that a full cache does not sort on every insertion.
    for (const auto& [used, k] : order) {
      if (total_ <= budget_ / 4 * 3) break;
      auto it = entries_.find(k);
      total_ -= it->second.cost;
      entries_.erase(it);
    }
  }

  std::unordered_map<std::string, Slot> entries_;
  size_t budget_;
  size_t total_ = 0;
  uint64_t clock_ = 0;
};

}  // namespace numabe::qt
