/*
 * The ordered list of pointers the XML template items, template parsers and schema
 * writers hold their items and records in, and the text renderers their line cells,
 * with its iterator. The list does not own
 * its values: removing a node, or clearing the list, leaves the value alone. Nodes
 * link both ways, so that appending, taking the last value off (the group parser
 * uses the list as a stack) and removing a node in the middle are constant steps.
 */
#pragma once
#include <cstddef>

template <class T>
class TFPtrList {
public:
    struct Node {
        Node* next;
        Node* previous;
        T* value;
    };

    TFPtrList() = default;
    ~TFPtrList() { RemoveAll(); }
    TFPtrList(const TFPtrList&) = delete;
    TFPtrList& operator=(const TFPtrList&) = delete;

    Node* Append(T* value) { return InsertBetween(value, last_, nullptr); }
    Node* Prepend(T* value) { return InsertBetween(value, nullptr, first_); }
    // A new node between two neighbours: without the previous one it becomes the
    // first node, without the next one the last.
    Node* InsertBetween(T* value, Node* previous, Node* next) {
        Node* node = new Node{next, previous, value};
        if (previous) previous->next = node;
        else first_ = node;
        if (next) next->previous = node;
        else last_ = node;
        return node;
    }
    void Remove(Node* node) {
        if (!node) return;
        if (node->previous) node->previous->next = node->next;
        else first_ = node->next;
        if (node->next) node->next->previous = node->previous;
        else last_ = node->previous;
        delete node;
    }
    T* RemoveHead() { return take(first_); }
    T* RemoveTail() { return take(last_); }
    void RemoveAll() {
        while (first_) Remove(first_);
    }
    size_t Count() const {
        size_t n = 0;
        for (Node* node = first_; node; node = node->next) ++n;
        return n;
    }
    Node* first() const { return first_; }
    Node* last() const { return last_; }

private:
    T* take(Node* node) {
        if (!node) return nullptr;
        T* value = node->value;
        Remove(node);
        return value;
    }
    Node* first_ = nullptr;
    Node* last_ = nullptr;
};

template <class T>
class TFPtrListIter {
public:
    explicit TFPtrListIter(const TFPtrList<T>& list) : list_(list) {}
    // The first value (now current), null for an empty list.
    T* First() {
        current_ = list_.first();
        return current_ ? current_->value : nullptr;
    }
    // The value after the current one, null at the end or before First.
    T* Next() {
        if (current_) current_ = current_->next;
        return current_ ? current_->value : nullptr;
    }

private:
    const TFPtrList<T>& list_;
    typename TFPtrList<T>::Node* current_ = nullptr;
};
