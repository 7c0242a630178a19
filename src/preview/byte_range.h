#pragma once

#include <cstddef>
#include <string_view>

// What a Range header asks of a body: a server may always send the whole body instead, so one
// range is sent as asked and anything else (several ranges, another unit, a header it cannot
// read) gets the whole body; however long the header, the answer is never larger than the body.
struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable };
  Kind Answer = Kind::Whole;
  std::size_t First = 0;  // of a part: its first and last byte
  std::size_t Last = 0;
};

// The range of a body of `size` bytes that `header` ("bytes=0-99", "bytes=100-", "bytes=-100")
// asks for; Unsatisfiable when it starts beyond the body (416).
ByteRange RangeOf(std::string_view header, std::size_t size);
