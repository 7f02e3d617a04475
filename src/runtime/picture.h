// A loaded picture, shared by reference: every holder of one picture sees the
// same object and so reports the same handle.
#pragma once

#include <memory>

#include "types.h"

namespace rt {

// What a window system hands out for a loaded bitmap. Its owner frees the
// bitmap when the last holder lets go.
class PictureData {
 public:
  virtual ~PictureData() = default;
  virtual Handle handle() const = 0;
  virtual PixelSize size() const = 0;
};

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const PictureData> data) : data_(std::move(data)) {}

  // The picture's default member: its handle, 0 for no picture.
  Long Handle() const { return data_ ? data_->handle() : 0; }
  PixelSize Size() const { return data_ ? data_->size() : PixelSize{}; }
  explicit operator bool() const { return data_ != nullptr; }
  const PictureData* data() const { return data_.get(); }

 private:
  std::shared_ptr<const PictureData> data_;
};

}  // namespace rt
