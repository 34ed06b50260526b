// The component base (its destructor anchors the virtual table here).

#include "ui/uicomponent.h"

UIComponent::~UIComponent() = default;
