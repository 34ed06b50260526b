#ifndef KWQ_UICOMPONENT_H
#define KWQ_UICOMPONENT_H

// Base of every screen component. Components are plain values held by the
// screen object (or by another component): no Qt object base, no signals,
// timers or files, GUI thread only. Each paints itself with the painter the
// screen hands it and answers hit tests in canvas pixels; which component
// is painted or touched is decided by the screen, never by the component.
// The touch input walks every component before a press and after a release
// and clears those that still show a pressed state.

class UIComponent
{
public:
    virtual ~UIComponent();
    // True while any part of the component shows a pressed state.
    virtual bool isComponentPressed() const = 0;
    // Drop every pressed state of the component.
    virtual void clearPressed() = 0;

protected:
    UIComponent() = default;
    UIComponent(const UIComponent &) = default;
    UIComponent(UIComponent &&) = default;
    UIComponent &operator=(const UIComponent &) = default;
    UIComponent &operator=(UIComponent &&) = default;
};

#endif // KWQ_UICOMPONENT_H
