#include "tintara/app/globals.h"

namespace tintara {

bool DropToClipboard = false;

} // namespace tintara
