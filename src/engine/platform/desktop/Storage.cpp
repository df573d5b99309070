#include "engine/platform/Storage.h"

namespace eng {

// A completed write is on the disk already (WriteFileAtomic flushes the file and its folder).
void PersistStorage() {}

}  // namespace eng
