/*
 * An SQL table-data writer (host/shr/data_writer.h) given the database interface's
 * identifier quoting and literal writer, so that every name of its statements is
 * quoted and every value written as the database writes its literals.
 */
#pragma once

struct ZVDataWriter;
struct ZVDbiTransaction;

// The quoting and literals of the transaction's database; with none, those of a
// transaction that is connected to nothing. The writer keeps what it needs.
void zvshrDbiServeDataWriter(ZVDataWriter* writer, ZVDbiTransaction* transaction);
