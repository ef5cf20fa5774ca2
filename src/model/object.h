/*
 * The roots of every definition object: TFObject (Describe, Modify, definition text)
 * and TFVisualObject (visited by painting and layout). Objects are made with the
 * host's global allocator, like every engine object with a class.
 */
#pragma once
#include <cstddef>

struct TFDescribeContext;
struct TFModifyContext;
struct TFTextBuffer;
class ITFVisitor;

// Answers of Describe and Modify of bands, groups, the table and settings blocks.
enum TFRouteAnswer : int {
    TF_ROUTE_FAILED = 0,
    TF_ROUTE_DONE = 1,
    TF_ROUTE_UNKNOWN = -1,   // not this object's attribute: the caller tries its next route
};

class TFObject {
public:
    virtual ~TFObject() = default;
    // Appends the object's definition text to the buffer.
    virtual void WriteSyntax(TFTextBuffer& out) const = 0;

    static void* operator new(size_t size);
    static void operator delete(void* block);

protected:
    TFObject() = default;
    TFObject(const TFObject&) = delete;
    TFObject& operator=(const TFObject&) = delete;
};

class TFVisualObject : public TFObject {
public:
    // Lets the visitor visit this object; answers the visitor's answer.
    virtual int Accept(ITFVisitor& visitor) = 0;
};
