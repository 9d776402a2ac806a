#pragma once
// One row of the readings list: the reading it shows, kept whole, so that what a row offers
// (sharing it, making a picture of it) works from the reading itself rather than from its labels.

#include "engine/core/Component.h"
#include "engine/prefs/Reading.h"

namespace velmora {

class ReadingRow : public engine::Behaviour<ReadingRow> {
 public:
  engine::Reading reading;
};

}  // namespace velmora
