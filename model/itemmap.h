#pragma once

#include <QHash>
#include <QMap>
#include <QString>

#include <utility>

// Items of one kind, owned and ordered by their key text (UTF-16 code units, case-sensitive).
// Each item is held under one key at most: storing an item that is already held under another
// key moves it there. A reverse index keeps every operation logarithmic or constant.
template <typename T>
class ItemMap
{
public:
    ItemMap() = default;
    ItemMap(const ItemMap&) = delete;
    ItemMap& operator=(const ItemMap&) = delete;
    ~ItemMap() { deleteAll(); }

    const QMap<QString, T*>& entries() const { return byKey; }
    T* value(const QString& key) const { return byKey.value(key, nullptr); }
    bool contains(const QString& key) const { return byKey.contains(key); }
    bool isEmpty() const { return byKey.isEmpty(); }

    // Stores item (not null) under key and returns the item it displaced there, which now
    // belongs to the caller, or nullptr.
    T* store(const QString& key, T* item)
    {
        const auto held = keyOf.constFind(item);
        if (held != keyOf.cend() && *held != key)
            byKey.remove(*held);
        T* previous = byKey.value(key, nullptr);
        if (previous == item)
            previous = nullptr;
        if (previous)
            keyOf.remove(previous);
        byKey.insert(key, item);
        keyOf.insert(item, key);
        return previous;
    }

    // Removes the entry and hands its item to the caller (nullptr when absent).
    T* take(const QString& key)
    {
        T* item = byKey.take(key);
        if (item)
            keyOf.remove(item);
        return item;
    }

    void deleteAll()
    {
        const QMap<QString, T*> items = std::exchange(byKey, {});
        keyOf.clear();
        for (T* item : items)
            delete item;
    }

private:
    QMap<QString, T*> byKey;
    QHash<const T*, QString> keyOf;
};
