/*
 * Keeps object pointers in the order they were inserted; one inserted twice is held twice, and
 * remove() drops the first without deleting the object.
 */
#include "df/ObjectList.h"

#include <algorithm>

namespace df {

int ObjectList::insert(Object* object) {
    m_objects.push_back(object);
    return 0;
}

int ObjectList::remove(Object* object) {
    auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end()) return -1;
    m_objects.erase(found);
    return 0;
}

bool ObjectList::contains(const Object* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace df
