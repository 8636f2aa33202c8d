#pragma once
// The classification and the ordering of observation rows into the up-call table, in place of the
// least behaviour that the file reader and the tree rows have without them.

namespace Module1 {

void waarneming_haken_installeren();

}  // namespace Module1
