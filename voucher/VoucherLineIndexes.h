// Account sets made before the entry window's walking index was described
// get it (and any other missing index of the voucher lines) when a voucher
// task starts, so that walking stays a seek on older sets too.
#pragma once

class DbConnection;

namespace VoucherLineIndexes {

// Creates the indexes of GL_accvouch's description that the database lacks.
// Answers false when one could not be made (say, another station holds the
// write lock): the task goes on, only slower, and a later start tries again.
bool Ensure(DbConnection& conn);

}  // namespace VoucherLineIndexes
