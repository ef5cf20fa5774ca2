/*
 * How the host's function tables are made: each table is one list of slots
 * (number, name, result type, parameter list) in slot order, written as a macro that
 * takes a macro. From the list come the table of typed function pointers, the check
 * that every member sits at its slot (the host calls by slot), and the engine's
 * declarations of the slot functions.
 *
 * A table object is one pointer to its table; every slot takes the object first.
 */
#pragma once
#include <cstddef>
#include <cstdint>

// One member of a table: a function pointer named after the slot.
#define TF_TABLE_MEMBER(slot, name, result, parameters) result(*name) parameters;

// The check of one member's place.
#define TF_TABLE_PLACE(table, slot, name) \
    static_assert(offsetof(table, name) / sizeof(void*) == (slot), "table member out of its slot");
