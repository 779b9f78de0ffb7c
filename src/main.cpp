// Entry point: builds the program-wide state and runs the function-key menu.
int main() { return 0; }
