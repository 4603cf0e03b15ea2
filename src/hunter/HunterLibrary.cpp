// The hunter log library; its sources arrive with the hunter log window.
