#pragma once

// The add-files popup's parts: the controls its skin hands out (Controls()).
// It raises no events: the user cannot act on it, and it closes itself once
// the files are in.

#include "controls/Controls.h"

namespace sonvarro {

struct InitFileFormControls {
  IWindow& window;  // modal, borderless; the user cannot close it
  ITextField& lblInfo;
};

}  // namespace sonvarro
