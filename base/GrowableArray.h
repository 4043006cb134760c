#pragma once
// The project's growable arrays of int, double and string. They keep a size, a
// reserved capacity and a growth step like the arrays the project file was
// designed around: when the step is 0 (the default) and an array outgrows its
// capacity, the capacity grows by an eighth of the current size, at least 4 and
// at most 1024 elements. Indexes are ints, as everywhere in the document.

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

template <class T>
class GrowableArray {
 public:
  GrowableArray() = default;
  GrowableArray(std::initializer_list<T> values) { Assign(values); }

  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return items_.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }
  int GetCapacity() const { return capacity_; }
  int GetGrowBy() const { return growBy_; }

  // New elements are zero (empty for strings). A negative growBy keeps the
  // current step. Size 0 releases the storage.
  void SetSize(int newSize, int growBy = -1) {
    if (growBy >= 0) growBy_ = growBy;
    if (newSize < 0) newSize = 0;
    if (newSize == 0) {
      std::vector<T>().swap(items_);
      capacity_ = 0;
      return;
    }
    if (capacity_ == 0) {
      capacity_ = std::max(newSize, growBy_);
    } else if (newSize > capacity_) {
      int step = growBy_;
      if (step == 0) step = std::clamp(GetSize() / 8, 4, 1024);
      capacity_ = std::max(newSize, capacity_ + step);
    }
    // The storage grows by at least half of itself: the step above, at most
    // 1024 elements, would move a large array once per 1024 elements added,
    // and adding them one at a time would take time in the square of their
    // number. The capacity reported stays the stepped one.
    if (static_cast<size_t>(capacity_) > items_.capacity())
      items_.reserve(std::max(static_cast<size_t>(capacity_), items_.capacity() + items_.capacity() / 2));
    items_.resize(static_cast<size_t>(newSize), T{});
  }

  T& operator[](int index) {
    assert(index >= 0 && index < GetSize());
    return items_[static_cast<size_t>(index)];
  }
  const T& operator[](int index) const {
    assert(index >= 0 && index < GetSize());
    return items_[static_cast<size_t>(index)];
  }
  T& ElementAt(int index) { return (*this)[index]; }
  const T& GetAt(int index) const { return (*this)[index]; }
  void SetAt(int index, const T& value) { (*this)[index] = value; }
  // Sets an element, growing the array first when the index lies past its end.
  void SetAtGrow(int index, const T& value) {
    if (index >= GetSize()) SetSize(index + 1);
    (*this)[index] = value;
  }

  int Add(const T& value) {
    const int index = GetSize();
    SetAtGrow(index, value);
    return index;
  }
  int Append(const GrowableArray& other) {
    const int first = GetSize();
    SetSize(first + other.GetSize());
    std::copy(other.items_.begin(), other.items_.end(), items_.begin() + first);
    return first;
  }
  void Copy(const GrowableArray& other) {
    SetSize(other.GetSize());
    std::copy(other.items_.begin(), other.items_.end(), items_.begin());
  }
  // Inserts `count` copies of `value` before `index`; an index past the end
  // first grows the array to it.
  void InsertAt(int index, const T& value, int count = 1) {
    if (count <= 0 || index < 0) return;
    const int oldSize = GetSize();
    if (index >= oldSize) {
      SetSize(index + count);
    } else {
      SetSize(oldSize + count);
      std::move_backward(items_.begin() + index, items_.begin() + oldSize, items_.end());
    }
    std::fill(items_.begin() + index, items_.begin() + index + count, value);
  }
  void RemoveAt(int index, int count = 1) {
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    count = std::min(count, GetSize() - index);
    items_.erase(items_.begin() + index, items_.begin() + index + count);
  }
  void RemoveAll() { SetSize(0); }

  // Replaces the contents with `values` (the size becomes their count).
  void Assign(std::initializer_list<T> values) {
    SetSize(static_cast<int>(values.size()));
    std::copy(values.begin(), values.end(), items_.begin());
  }

  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }
  typename std::vector<T>::iterator begin() { return items_.begin(); }
  typename std::vector<T>::iterator end() { return items_.end(); }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

  // Equal contents; capacity and growth step do not count.
  friend bool operator==(const GrowableArray& a, const GrowableArray& b) {
    return a.items_ == b.items_;
  }

 private:
  std::vector<T> items_;
  int capacity_ = 0;
  int growBy_ = 0;
};

using IntArray = GrowableArray<int>;
using DoubleArray = GrowableArray<double>;
using StringArray = GrowableArray<std::string>;
