#include "drivers/dataunit/kader/forms/testvenster.h"

namespace kader {

Testvenster::Testvenster() : QWidget(nullptr) { setAttribute(Qt::WA_DeleteOnClose); }

}  // namespace kader
