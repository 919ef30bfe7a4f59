#include <cstdio>

int main() {
    std::puts("Crumbfold: no screens yet");
    return 0;
}
