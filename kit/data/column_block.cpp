/*
 * Defines the records through which the two parts of a column block are described for storage,
 * reached from outside by the parts' persisted_type pointers. The plot part has a single
 * placeholder member, while the numeric part nests the data set's own record.
 */
#include "kit/data/column_block.h"

#include <cstddef>

namespace {

using TParts = TColumnsParts;

const TPersistedType<1> PlotType = {
    {TParts::Plot::TypeId, sizeof(TParts::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TParts::Plot, unused)), 1 | PersistCountLast,
                   L"unused")}};
// The member's key carries TStatDat::TypeId, and the one sub-type supplies the record for it.
const TPersistedType<1, 1> NumbType = {
    {TParts::Numb::TypeId, sizeof(TParts::Numb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TParts::Numb, dat), TStatDat::TypeId),
                   1 | PersistCountLast, L"dat")},
    {TStatDat::persisted_type}};

}  // namespace

const TPersistedTypeBase *const TColumnsParts::Plot::persisted_type = &PlotType;
const TPersistedTypeBase *const TColumnsParts::Numb::persisted_type = &NumbType;
