// Stand-in until the enhancement pages exist: the ENHANCEMENTS button is drawn and takes the
// focus, and opening it shows nothing yet.

#include "ui/options_menu.h"

namespace halvrost {

void OptionsMenu::open_enhancements() {}

}  // namespace halvrost
