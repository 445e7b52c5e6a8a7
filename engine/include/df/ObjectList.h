#pragma once

#include <cstddef>
#include <vector>

namespace df {

class Object;

/// An ordered list of object pointers. Copying a list copies the pointers, never the objects.
class ObjectList {
public:
    /// Appends; returns 0.
    int insert(Object* object);
    /// Removes the first occurrence; returns 0, or -1 when the object is not listed.
    int remove(Object* object);
    void clear() { m_objects.clear(); }
    int getCount() const { return static_cast<int>(m_objects.size()); }
    bool isEmpty() const { return m_objects.empty(); }
    bool contains(const Object* object) const;

    Object* operator[](int index) const { return m_objects[static_cast<std::size_t>(index)]; }
    std::vector<Object*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<Object*>::const_iterator end() const { return m_objects.end(); }

private:
    std::vector<Object*> m_objects;
};

/// Visits each object of a list once, in list order. The list must outlive the iterator and must
/// not change while it is iterated.
class ObjectListIterator {
public:
    explicit ObjectListIterator(const ObjectList* list) : m_list(list) {}

    void first() { m_index = 0; }
    void next() { ++m_index; }
    bool isDone() const { return m_index >= m_list->getCount(); }
    /// The current object, or nullptr when done.
    Object* currentObject() const { return isDone() ? nullptr : (*m_list)[m_index]; }

private:
    const ObjectList* m_list;
    int m_index = 0;
};

}  // namespace df
