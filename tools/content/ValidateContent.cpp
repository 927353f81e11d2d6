// Checks the shipped game content and lists every problem it finds.
//
//   quelo-validate-content <resources folder> <requirements folder>
//
// Exit status 0 when the content is sound, 1 when a problem was found, 2 on wrong usage.

#include "ContentValidator.h"
#include "EnginePictureReader.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quelo-validate-content <resources folder> <requirements folder>\n";
        return 2;
    }
    QueloTools::ContentValidator validator(argv[1], argv[2]);
    validator.SetPictureReader(QueloTools::EnginePictureReader());
    const auto problems = validator.Run();
    for (const auto& problem : problems) {
        std::cout << problem << "\n";
    }
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in the content under " << argv[1] << "\n";
        return 1;
    }
    std::cout << "content is sound: " << validator.RecordCount() << " records, "
              << validator.PictureCount() << " pictures\n";
    return 0;
}
