// Account sets made before the entry window's walking index was described,
// or with an earlier form of it, get it (and any other missing index of the
// voucher lines, and the lines' fill factor on the server) when a voucher
// task starts, so that walking stays a seek and posting's rewrite of the
// marks stays on its pages on older sets too.
#pragma once

class DbConnection;

namespace VoucherLineIndexes {

// Brings GL_accvouch's indexes to its description: creates those the
// database lacks and rebuilds one stored in another form. Answers false when
// that could not be done (say, another station holds the write lock): the
// task goes on, only slower, and a later start tries again.
bool Ensure(DbConnection& conn);

// Whether GL_accvouch exists and already has its indexes in this engine's
// form and its fill factor: a catalogue read only, which takes no lock.
// False for a set without the table.
bool Current(DbConnection& conn);

}  // namespace VoucherLineIndexes
