// Style sheet texts: any text reads as a sheet or fails with a style failure naming the member
// at fault, never a crash.
#include "aux_modules/styles/StyleException.h"
#include "aux_modules/styles/StyleMembers.h"
#include "aux_modules/styles/StyleRecords.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvane::Modules::Styles;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const StyleContainer sheet = StyleContainer::Load(text);
        for (const StyleEntry& entry : sheet.Entries) {
            for (const StyleComponent& component : entry.Components) {
                for (const StyleValue& value : component.Values) {
                    // Each value as every kind of member a style can set.
                    for (MemberKind kind :
                         {MemberKind::Bool, MemberKind::Int, MemberKind::Float, MemberKind::Double,
                          MemberKind::Vector3, MemberKind::Color, MemberKind::Other}) {
                        try {
                            static_cast<void>(ConvertStyleValue(StyleMember{"m", kind, "T", {}},
                                                                value.Value, false));
                        } catch (const StyleException&) {
                        } catch (const std::invalid_argument&) {
                        } catch (const std::out_of_range&) {
                        }
                    }
                }
            }
        }
    } catch (const StyleException&) {
    }
    return 0;
}
