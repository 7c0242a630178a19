#include "platform/installed_guide.h"

#include "guide_folder.h"

namespace platform {

std::string InstalledGuideFolder() {
  return kGuideFolder;
}

}  // namespace platform
