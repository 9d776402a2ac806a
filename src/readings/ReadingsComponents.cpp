/*
 * Registers the readings list and its row type for layout files, so that a layout can wire the
 * panel's parts and bind the three steps of clearing: ask, confirm and cancel.
 */
#include "readings/ReadingsComponents.h"

#include "effects/ShowBriefly.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/ScrollView.h"
#include "readings/ReadingRow.h"
#include "readings/ReadingsPanel.h"
#include "shell/AnswerCard.h"
#include "shell/ShareScript2.h"

namespace velmora {

void RegisterReadingsComponents(engine::ComponentRegistry& registry) {
  // CopiedToast alone is optional, matching the null check before the panel shows it; List and
  // ClearConfirm, for example, are used unchecked.
  registry.Add<ReadingsPanel>("ReadingsPanel")
      .Field("List", &ReadingsPanel::List)
      .Field("RowTemplate", &ReadingsPanel::RowTemplate)
      .Field("EmptyText", &ReadingsPanel::EmptyText)
      .Field("ClearReadingsBTN", &ReadingsPanel::ClearReadingsBTN)
      .Field("ClearConfirm", &ReadingsPanel::ClearConfirm)
      .Field("Share", &ReadingsPanel::Share)
      .Optional("CopiedToast", &ReadingsPanel::CopiedToast)
      .Field("Card", &ReadingsPanel::Card)
      .Field("rowGap", &ReadingsPanel::rowGap)
      .Operation("AskClear", &ReadingsPanel::AskClear)
      .Operation("ConfirmClear", &ReadingsPanel::ConfirmClear)
      .Operation("CancelClear", &ReadingsPanel::CancelClear);
  // Has no fields here because the panel's Rebuild fills in the reading of each row it copies.
  registry.Add<ReadingRow>("ReadingRow");
}

}  // namespace velmora
