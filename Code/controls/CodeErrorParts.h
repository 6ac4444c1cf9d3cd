#pragma once

// "Error Info"'s parts: the controls its skin hands out (Controls()) and the
// events it raises, which its behaviour publishes (TFrmCodeErrorForm::Events)
// and the skin binds in one call.

#include <functional>

#include "controls/Controls.h"

namespace sonvarro {

struct CodeErrorFormControls {
  IModalWindow& window;
  ITextField& lblFileName;  // the file's name alone
  ITextField& fileHint;     // its full path, shown on pointing at the name
};

struct CodeErrorFormEvents {
  std::function<void()> Label2Click;  // the codec download link
  std::function<void()> btnOKClick;
};

}  // namespace sonvarro
