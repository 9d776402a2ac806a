#include "engine/layout/LayoutParse.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxJsonDepth = 160;  // two JSON levels an object level, and room for values
constexpr int kMaxObjects = 4096;

// "line L, column C" of the byte the parser stopped at (counted from 1), for syntax errors.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Gives back what the parser's growing lists left spare: the scene's objects are made while the
// parsed values are alive, and reuse it. Recursion is bounded by kMaxJsonDepth.
void Compact(Json& j) {
  if (j.is_object()) {
    auto& members = j.get_ref<Json::object_t&>();
    members.shrink_to_fit();
    for (auto& member : members) Compact(member.second);
  } else if (j.is_array()) {
    auto& items = j.get_ref<Json::array_t&>();
    items.shrink_to_fit();
    for (auto& item : items) Compact(item);
  }
}

// The library's own value builder, with the limits checked as each list or object opens. (The
// library's filtering parser walks the parent's items again at each item's end: quadratic in
// the number of siblings.)
class LimitedBuilder {
 public:
  enum class Stop { None, TooDeep, TooManyObjects };

  explicit LimitedBuilder(Json& root) : dom_(root) {}

  Stop Stopped() const { return stop_; }

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool key(Json::string_t& k) {
    open_.back().key = k;
    return dom_.key(k);
  }
  bool start_object(std::size_t elements) {
    // A layout object is an item of the top-level "objects" or "templates" list, or of a layout
    // object's "children": the objects the loader makes.
    const bool layoutObject = !open_.empty() && open_.back().holdsObjects;
    if (layoutObject && ++objects_ > kMaxObjects) return Halt(Stop::TooManyObjects);
    return Open({true, layoutObject, false, {}}) && dom_.start_object(elements);
  }
  bool end_object() {
    open_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t elements) {
    bool holdsObjects = false;
    if (!open_.empty() && open_.back().isObject) {
      const Level& parent = open_.back();
      holdsObjects =
          (open_.size() == 1 && (parent.key == "objects" || parent.key == "templates")) ||
          (parent.layoutObject && parent.key == "children");
    }
    return Open({false, false, holdsObjects, {}}) && dom_.start_array(elements);
  }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& last, const Exception& e) {
    return dom_.parse_error(position, last, e);
  }

 private:
  struct Level {
    bool isObject;
    bool layoutObject;  // an object the loader makes
    bool holdsObjects;  // a list of such objects
    std::string key;    // an object's latest key
  };

  bool Open(Level level) {
    if (open_.size() >= kMaxJsonDepth) return Halt(Stop::TooDeep);
    open_.push_back(std::move(level));
    return true;
  }
  bool Halt(Stop why) {
    stop_ = why;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Level> open_;
  int objects_ = 0;
  Stop stop_ = Stop::None;
};

}  // namespace

bool ParseLayout(std::string_view text, const std::string& prefix, Json& root, std::string& error) {
  try {
    LimitedBuilder builder(root);
    Json::sax_parse(text, &builder);
    switch (builder.Stopped()) {
      case LimitedBuilder::Stop::TooDeep:
        error = prefix + "values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
      case LimitedBuilder::Stop::TooManyObjects:
        error = prefix + "the layout has more than " + std::to_string(kMaxObjects) + " objects";
        return false;
      case LimitedBuilder::Stop::None:
        break;
    }
    Compact(root);
  } catch (const Json::parse_error& e) {
    // The library's message after its own "[json.exception...] parse error at ...: " preamble.
    const std::string what = e.what();
    const auto detail = what.rfind(": ");
    error = prefix + LineAndColumn(text, e.byte) + ": " +
            (detail == std::string::npos ? what : what.substr(detail + 2));
    return false;
  } catch (const Json::exception& e) {
    // A number past a double's range (1e999): the library's message after its "[json...] ".
    const std::string what = e.what();
    const auto preamble = what.find("] ");
    error = prefix + (preamble == std::string::npos ? what : what.substr(preamble + 2));
    return false;
  }
  return true;
}

}  // namespace engine
