#pragma once
// Objects of types this folder does not know (a service's registered instance, a screen's
// process-wide event), one per type, made on first use and destroyed with their context, the
// last made first.
#include <cstddef>
#include <memory>
#include <vector>

namespace vx {

class ContextSlots {
 public:
  ContextSlots() = default;
  ~ContextSlots() {
    while (!slots_.empty()) slots_.pop_back();
  }
  ContextSlots(const ContextSlots&) = delete;
  ContextSlots& operator=(const ContextSlots&) = delete;

  /// The context's T, value-initialised on first use.
  template <class T>
  T& Get() {
    const std::size_t i = Index<T>();
    if (i >= index_.size()) index_.resize(i + 1, kNone);
    if (index_[i] == kNone) {
      index_[i] = slots_.size();
      slots_.push_back(std::make_unique<Holder<T>>());
    }
    return static_cast<Holder<T>*>(slots_[index_[i]].get())->value;
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Holder final : Slot {
    T value{};
  };
  static constexpr std::size_t kNone = ~std::size_t{0};

  /// A number per type, the same in every context: the slot is found without a search.
  static std::size_t NextIndex() {
    static std::size_t next = 0;
    return next++;
  }
  template <class T>
  static std::size_t Index() {
    static const std::size_t index = NextIndex();
    return index;
  }

  std::vector<std::size_t> index_;
  std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace vx
