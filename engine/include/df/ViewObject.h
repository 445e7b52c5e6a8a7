#pragma once

#include <string>

#include "df/Color.h"
#include "df/Object.h"

namespace df {

/// Where a view object stands in the view, by number.
enum ViewObjectLocation {
    UNDEFINED_LOCATION = -1,
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    CENTER_LEFT = 3,
    CENTER_CENTER = 4,
    CENTER_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
};

/// An object drawn in view coordinates, showing a label and a number in a small frame. Defaults:
/// type "ViewObject", SPECTRAL, altitude 4, white, empty label, value 0, border on, interest in
/// "df-view".
class ViewObject : public Object {
public:
    ViewObject();

    /// Places the object at one of the nine locations; with h, v the view's extents x is h/6, h/2
    /// or 5h/6 and y is 1, v/2 or v-2 with the border on (0, v/2, v-1 with it off). Not rounded.
    void setLocation(int location);
    int getLocation() const { return m_location; }

    void setViewString(const std::string& label) {
        m_view_string = label;
        m_text_stale = true;
    }
    std::string getViewString() const { return m_view_string; }
    void setColor(Color color) { m_color = color; }
    Color getColor() const { return m_color; }
    void setValue(int value) {
        m_value = value;
        m_text_stale = true;
    }
    int getValue() const { return m_value; }
    /// Changes the border and moves the object to its location's row for the new setting.
    void setBorder(bool border);
    bool getBorder() const { return m_border; }
    void setDrawValue(bool draw_value) {
        m_draw_value = draw_value;
        m_text_stale = true;
    }
    bool getDrawValue() const { return m_draw_value; }

    /// On a "df-view" event whose tag equals the label exactly: replaces the value (adds it when
    /// the delta flag is set) and returns 1. Every other event changes nothing and returns 0.
    int eventHandler(const Event* event) override;

    /// Draws " label value " centred on the position (first character at x - floor(len/2)), with
    /// the border: a row of '-' above and below and a '|' at each end; corners left empty.
    int draw() override;

private:
    int m_location = UNDEFINED_LOCATION;
    std::string m_view_string;
    Color m_color = WHITE;
    int m_value = 0;
    bool m_border = true;
    bool m_draw_value = true;
    // What draw shows, made again only after the label, the value or what is drawn changed: a
    // counter is drawn every frame and changes seldom.
    std::string m_text;
    std::string m_dashes;
    bool m_text_stale = true;
};

}  // namespace df
