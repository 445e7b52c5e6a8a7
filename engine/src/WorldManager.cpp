#include "df/WorldManager.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "df/Event.h"
#include "df/Object.h"
#include "df/ViewObject.h"

namespace df {

namespace {

struct Recorded {
    Object* object;
    int id;
};

}  // namespace

struct WorldManager::Impl {
    ObjectList objects;
    ObjectList marked;
    // The id of every living object, so a snapshot can tell a destroyed object (or a new one
    // that happens to reuse its address) from the one it recorded.
    std::unordered_map<const Object*, int> living;
    std::map<std::string, std::vector<Object*>> interested;
    // The drawing pass's layers, kept from frame to frame so that a frame like the last one
    // allocates nothing.
    std::vector<Recorded> layers[MAX_ALTITUDE + 1];
    bool drawing = false;
    // The receivers of each event being delivered, one list per depth (a handler may send an
    // event of its own), kept from frame to frame so that an event allocates nothing. A deque
    // keeps the lists of the events further out in place as a deeper one is added.
    std::deque<std::vector<Recorded>> delivering;
    size_t delivering_depth = 0;

    bool isAlive(const Object* object, int id) const {
        auto found = living.find(object);
        return found != living.end() && found->second == id;
    }
};

namespace {

std::vector<Recorded> snapshot(const std::vector<Object*>& objects) {
    std::vector<Recorded> recorded;
    recorded.reserve(objects.size());
    for (Object* object : objects) recorded.push_back({object, object->getId()});
    return recorded;
}

}  // namespace

WorldManager::WorldManager() : Manager("WorldManager"), m_impl(std::make_unique<Impl>()) {}

WorldManager::~WorldManager() = default;

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

int WorldManager::startUp() {
    setStarted(true);
    return 0;
}

void WorldManager::shutDown() {
    // Destructors may create or destroy other objects; repeat until the world is empty.
    while (!m_impl->objects.isEmpty()) {
        for (const Recorded& entry : snapshot({m_impl->objects.begin(), m_impl->objects.end()})) {
            if (m_impl->isAlive(entry.object, entry.id)) delete entry.object;
        }
    }
    // Nothing of this world is left for the next start.
    m_impl->marked.clear();
    m_impl->living.clear();
    m_impl->interested.clear();
    for (std::vector<Recorded>& layer : m_impl->layers) layer.clear();
    m_boundary = Box();
    m_view = Box();
    setStarted(false);
}

int WorldManager::insertObject(Object* object) {
    m_impl->objects.insert(object);
    m_impl->living[object] = object->getId();
    return 0;
}

int WorldManager::removeObject(Object* object) {
    if (m_impl->objects.remove(object) != 0) return -1;
    m_impl->living.erase(object);
    m_impl->marked.remove(object);
    for (auto& entry : m_impl->interested) {
        std::vector<Object*>& receivers = entry.second;
        receivers.erase(std::remove(receivers.begin(), receivers.end(), object), receivers.end());
    }
    return 0;
}

ObjectList WorldManager::getAllObjects(bool) const { return m_impl->objects; }

ObjectList WorldManager::objectsOfType(const std::string& type) const {
    ObjectList found;
    for (Object* object : m_impl->objects) {
        if (object->getType() == type) found.insert(object);
    }
    return found;
}

int WorldManager::markForDelete(Object* object) {
    if (!m_impl->objects.contains(object)) return -1;
    if (!m_impl->marked.contains(object)) m_impl->marked.insert(object);
    return 0;
}

bool WorldManager::isMarkedForDelete(const Object* object) const { return m_impl->marked.contains(object); }

int WorldManager::onEvent(const Event* event) {
    auto found = m_impl->interested.find(event->getType());
    if (found == m_impl->interested.end()) return 0;

    // The receivers are those registered now; a handler may create, mark or destroy objects.
    if (m_impl->delivering.size() <= m_impl->delivering_depth) m_impl->delivering.emplace_back();
    std::vector<Recorded>& receivers = m_impl->delivering[m_impl->delivering_depth];
    receivers.clear();
    for (Object* object : found->second) receivers.push_back({object, object->getId()});
    ++m_impl->delivering_depth;
    int delivered = 0;
    for (const Recorded& entry : receivers) {
        if (!m_impl->isAlive(entry.object, entry.id)) continue;
        entry.object->eventHandler(event);
        ++delivered;
    }
    --m_impl->delivering_depth;
    return delivered;
}

int WorldManager::registerInterest(Object* object, const std::string& event_type) {
    std::vector<Object*>& receivers = m_impl->interested[event_type];
    if (std::find(receivers.begin(), receivers.end(), object) != receivers.end()) return -1;
    receivers.push_back(object);
    return 0;
}

int WorldManager::unregisterInterest(Object* object, const std::string& event_type) {
    auto found = m_impl->interested.find(event_type);
    if (found == m_impl->interested.end()) return -1;
    std::vector<Object*>& receivers = found->second;
    auto at = std::find(receivers.begin(), receivers.end(), object);
    if (at == receivers.end()) return -1;
    receivers.erase(at);
    return 0;
}

void WorldManager::update() {
    // A destructor may mark further objects; they go in this same update.
    while (!m_impl->marked.isEmpty()) {
        Object* object = m_impl->marked[0];
        m_impl->marked.remove(object);
        delete object;
    }
}

void WorldManager::draw() {
    // Sorted into layers once; within a layer the world's order is kept.
    assert(!m_impl->drawing && "an object's draw must not draw the world again");
    m_impl->drawing = true;
    std::vector<Recorded>* const layers = m_impl->layers;
    for (int altitude = 0; altitude <= MAX_ALTITUDE; ++altitude) layers[altitude].clear();
    for (Object* object : m_impl->objects) {
        layers[object->getAltitude()].push_back({object, object->getId()});
    }
    for (int altitude = 0; altitude <= MAX_ALTITUDE; ++altitude) {
        for (const Recorded& entry : layers[altitude]) {
            if (!m_impl->isAlive(entry.object, entry.id)) continue;
            Object* object = entry.object;
            // View objects stand in view coordinates and are always drawn; the rest only when
            // their world box meets the view.
            const bool in_view =
                boxesOverlap(getWorldBox(object), m_view) || dynamic_cast<ViewObject*>(object) != nullptr;
            if (in_view) object->draw();
        }
    }
    m_impl->drawing = false;
}

}  // namespace df
