#pragma once

#include <memory>
#include <string>

#include "df/Box.h"
#include "df/Manager.h"
#include "df/ObjectList.h"

namespace df {

class Event;
class Object;

/// Owns every object in the game world, delivers events and runs the per-frame world update and
/// drawing pass.
class WorldManager : public Manager {
public:
    static WorldManager& getInstance();

    int startUp() override;
    /// Destroys every object still in the world.
    void shutDown() override;

    /// Called by the Object constructor and destructor only.
    int insertObject(Object* object);
    int removeObject(Object* object);

    /// A copy of the list of objects in the world, taken now; later creations and deletions do not
    /// change it. Every object is active, so `inactive` adds nothing.
    ObjectList getAllObjects(bool inactive = false) const;

    /// The objects whose type string equals `type`, in world order.
    ObjectList objectsOfType(const std::string& type) const;

    /// Queues the object for destruction in this frame's world update. Until then it stays in the
    /// world and in every list and still receives events. A second request adds nothing.
    /// Returns 0, or -1 when the object is not in the world.
    int markForDelete(Object* object);
    bool isMarkedForDelete(const Object* object) const;

    /// Delivers the event at once, before returning, to every object registered for its type when
    /// delivery begins; an object destroyed meanwhile receives nothing more. Returns the number of
    /// objects it was delivered to.
    int onEvent(const Event* event);

    /// Registration bookkeeping used by Object::registerInterest.
    int registerInterest(Object* object, const std::string& event_type);
    int unregisterInterest(Object* object, const std::string& event_type);

    /// The world update: destroys every object marked for deletion.
    void update();

    /// The drawing pass: altitudes 0 to 4 in ascending order, within one altitude in world order,
    /// each object's draw.
    void draw();

    /// The world's extent and the view onto it, in cells; both the box at (0, 0) of the window's
    /// size by default.
    void setBoundary(const Box& boundary) { m_boundary = boundary; }
    Box getBoundary() const { return m_boundary; }
    void setView(const Box& view) { m_view = view; }
    Box getView() const { return m_view; }

private:
    WorldManager();
    ~WorldManager() override;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Box m_boundary;
    Box m_view;
};

}  // namespace df
