/*
 * Shows a labelled number at one of nine anchor points of the view. A view event whose tag equals
 * the label changes the number. draw() rebuilds the cached text only when it is marked stale, then
 * turns the position from view cells into world coordinates.
 */
#include "df/ViewObject.h"

#include <string>

#include "df/DisplayManager.h"
#include "df/EventView.h"
#include "df/WorldManager.h"

namespace df {

ViewObject::ViewObject() {
    setType("ViewObject");
    setSolidness(SPECTRAL);
    setAltitude(MAX_ALTITUDE);
    registerInterest(VIEW_EVENT);
}

// The location's remainder by 3 picks the column and its quotient the row: 5 gives column 2, row
// 1, which is x 66.7, y 12 in an 80 by 24 view. An out-of-range location changes nothing.
void ViewObject::setLocation(int location) {
    if (location < TOP_LEFT || location > BOTTOM_RIGHT) return;
    m_location = location;

    const Box view = WorldManager::getInstance().getView();
    const float h = view.getHorizontal();
    const float v = view.getVertical();
    const float columns[3] = {h / 6.0f, h / 2.0f, 5.0f * h / 6.0f};
    // The border needs a row above and below the text.
    const float rows[3] = {m_border ? 1.0f : 0.0f, v / 2.0f, m_border ? v - 2.0f : v - 1.0f};
    setPosition(Vector(columns[location % 3], rows[location / 3]));
}

void ViewObject::setBorder(bool border) {
    m_border = border;
    // The top and bottom rows depend on the border, so an anchored object is placed again.
    if (m_location != UNDEFINED_LOCATION) setLocation(m_location);
}

int ViewObject::eventHandler(const Event* event) {
    if (event->getType() != VIEW_EVENT) return 0;
    const EventView* view_event = static_cast<const EventView*>(event);
    if (view_event->getTag() != m_view_string) return 0;
    // With 10 stored, an event value of 5 gives 15 as a delta and 5 otherwise.
    setValue(view_event->getDelta() ? m_value + view_event->getValue() : view_event->getValue());
    return 1;
}

int ViewObject::draw() {
    if (m_text_stale) {
        m_text = " " + m_view_string + " ";
        if (m_draw_value) m_text += std::to_string(m_value) + " ";
        m_dashes.assign(m_text.size(), '-');
        m_text_stale = false;
    }
    const std::string& text = m_text;
    const float length = static_cast<float>(text.size());

    // The position is in view cells; the display takes world positions.
    const Vector origin = getPosition() + WorldManager::getInstance().getView().getCorner();
    // The halving is in whole cells: texts of 10 and 11 characters both start 5 cells left.
    const Vector first = origin - Vector(static_cast<float>(text.size() / 2), 0.0f);

    DisplayManager& display = DisplayManager::getInstance();
    int result = display.drawString(first, text, m_color);
    if (m_border) {
        result |= display.drawString(first - Vector(0.0f, 1.0f), m_dashes, m_color);
        result |= display.drawString(first + Vector(0.0f, 1.0f), m_dashes, m_color);
        result |= display.drawCh(first - Vector(1.0f, 0.0f), '|', m_color);
        result |= display.drawCh(first + Vector(length, 0.0f), '|', m_color);
    }
    return result == 0 ? 0 : -1;
}

}  // namespace df
